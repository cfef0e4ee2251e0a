// SPDX-License-Identifier: MIT
// The map font dialog opens on the map font as it is, and OK without a change keeps it.
#include "app/qtdialogprovider.h"

#include <QApplication>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFontDialog>
#include <QFontInfo>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qor;

namespace {

/// Answers every modal dialog that shows up: the font dialog with `font_answer`, the
/// colour dialog with accept. Whatever a check does, no dialog is left open: after a
/// few seconds the watchdog rejects anything still shown.
class DialogAnswerer : public QObject {
public:
    explicit DialogAnswerer(std::function<void(QFontDialog*)> font_answer)
        : font_answer_(std::move(font_answer)) {
        connect(&timer_, &QTimer::timeout, this, [this] { answer(); });
        timer_.start(10);
        watchdog_.start();
    }
    ~DialogAnswerer() override { closeAll(); }

    bool colourShown = false;

private:
    void answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (watchdog_.elapsed() > 5000) {
            closeAll();
        } else if (auto* font = qobject_cast<QFontDialog*>(modal)) {
            font_answer_(font);
        } else if (auto* colour = qobject_cast<QColorDialog*>(modal)) {
            colourShown = true;
            colour->accept();
        }
    }
    static void closeAll() {
        while (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->reject();
    }

    std::function<void(QFontDialog*)> font_answer_;
    QTimer timer_;
    QElapsedTimer watchdog_;
};

MapFont boldFont() {
    MapFont f;
    f.font = QFont(QStringLiteral("DejaVu Sans"));
    f.font.setPixelSize(14);
    f.font.setBold(true);
    f.color = QColor(Qt::yellow);
    return f;
}

} // namespace

class TestFontDialog : public QObject {
    Q_OBJECT
private slots:
    void okWithoutChangeKeepsTheFont_data() {
        QTest::addColumn<bool>("bold");
        QTest::newRow("default") << false;
        QTest::newRow("bold 14 pixels, yellow") << true;
    }
    void okWithoutChangeKeepsTheFont() {
        QFETCH(bool, bold);
        const MapFont current = bold ? boldFont() : MapFont{};
        QString family, style;
        DialogAnswerer answerer([&](QFontDialog* d) {
            family = d->currentFont().family();
            style = d->currentFont().styleName();
            d->accept();
        });
        QtDialogProvider dialogs;
        const std::optional<MapFont> chosen = dialogs.chooseFont(current);
        QVERIFY(chosen);
        QVERIFY(answerer.colourShown);
        // The dialog opened on the face the map shows, in its style.
        QCOMPARE(family, QFontInfo(current.font).family());
        QCOMPARE(style, QFontInfo(current.font).styleName());
        QCOMPARE(chosen->font, current.font);
        QCOMPARE(chosen->color, current.color);
    }

    void aNewSizeIsTakenInPixels() {
        DialogAnswerer answerer([](QFontDialog* d) {
            QFont f = d->currentFont();
            f.setPointSizeF(18);
            d->setCurrentFont(f);
            d->accept();
        });
        QtDialogProvider dialogs;
        const std::optional<MapFont> chosen = dialogs.chooseFont(MapFont{});
        QVERIFY(chosen);
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        QCOMPARE(chosen->font.pixelSize(), qRound(18 * dpi / 72));
        QCOMPARE(QFontInfo(chosen->font).family(), QFontInfo(MapFont{}.font).family());
    }
};

QTEST_MAIN(TestFontDialog)
#include "test_fontdialog.moc"
