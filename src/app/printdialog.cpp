// SPDX-License-Identifier: MIT
#include "app/printdialog.h"

#include "model/hexgeometry.h"
#include "view/printlength.h"
#include "view/printpage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qor {

namespace {

/// Pause after a change before the preview is drawn again, so typing a size redraws once.
constexpr int kRefreshDelayMs = 200;

/// The hex sizes players' counters most often need, flat to flat.
const char* const kHexSizePresets[] = {"16 mm", "19 mm", "1 in", "1.25 in", "1.5 in"};

/// The item text of the paper whose size the printer reports.
QString printer_paper_text() {
    return QStringLiteral("Printer's paper");
}

/// The size written as the preset it is, or in millimetres.
QString hex_size_text(double mm) {
    // The comparison allows a tiny difference because an inch preset becomes millimetres by
    // calculation. With 25.4, the presets 16 mm and 19 mm do not match, then "1 in" does, so the
    // dialog reopens with the text the user picked.
    for (const char* preset : kHexSizePresets) {
        const auto preset_mm = parse_length_mm(QString::fromLatin1(preset));
        if (preset_mm && qAbs(*preset_mm - mm) < 1e-6)
            return QString::fromLatin1(preset);
    }
    // A size that is no preset, such as 20, becomes "20 mm", which options() can parse back.
    return QStringLiteral("%1 mm").arg(mm);
}

// The range and the decimals are set before the value, because a spin box clamps and rounds a
// value as it is set: 12.34 is held as 12.3, and anything above `maximum` becomes `maximum`.
QDoubleSpinBox* millimetre_box(const char* name, double value, double maximum) {
    auto* box = new QDoubleSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setDecimals(1);
    box->setSingleStep(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    return box;
}

QCheckBox* check_box(const char* name, const QString& text, bool checked) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

} // namespace

// The switch has no default, and Safe leaves it for the last return, so every path gives a name.
QString print_mode_name(PrintMode mode) {
    switch (mode) {
    case PrintMode::Quick:
        return QStringLiteral("Quick");
    case PrintMode::SemiQuick:
        return QStringLiteral("Semi-Quick");
    case PrintMode::Safe:
        break;
    }
    return QStringLiteral("Safe");
}

// The mode and the map name have no control here; they are kept from `initial` and handed back by
// options(). The order of the steps matters: the preview widget made in buildControls() needs
// preview_printer_, and refresh() needs both the controls and the timer.
PrintDialog::PrintDialog(const MapScene& s, const PrintOptions& initial, QWidget* parent)
    : QDialog(parent), s_(s), mode_(initial.mode), map_name_(initial.map_name),
      preview_printer_(std::make_unique<QPrinter>(QPrinter::ScreenResolution)) {
    setObjectName(QStringLiteral("PrintDialog"));
    setWindowTitle(QStringLiteral("Print (%1)").arg(print_mode_name(mode_)));
    // With the full page, the painter's origin is the corner of the paper and not of the printer's
    // printable area.
    preview_printer_->setFullPage(true);
    buildControls(initial);
    refresh_timer_ = new QTimer(this);
    refresh_timer_->setSingleShot(true);
    refresh_timer_->setInterval(kRefreshDelayMs);
    connect(refresh_timer_, &QTimer::timeout, this, &PrintDialog::refresh);
    // Called directly, not through the timer, so the page count, the button states and the
    // orientation texts are right before the dialog is first shown.
    refresh();
}

// Defined here because the header only forward declares QPrinter, and the unique_ptr needs the
// complete type to delete it.
PrintDialog::~PrintDialog() = default;

// Every control gets its value from `initial` first, and the change signals are connected last.
// The modes share one set of controls: they differ in which hex size row is visible, whether the
// overlap is enabled, and some tooltips.
void PrintDialog::buildControls(const PrintOptions& initial) {
    hex_size_ = new QComboBox;
    hex_size_->setObjectName(QStringLiteral("HexSize"));
    hex_size_->setEditable(true);
    // A typed size stays in the edit field only; pressing Enter does not add it to the presets.
    hex_size_->setInsertPolicy(QComboBox::NoInsert);
    for (const char* preset : kHexSizePresets)
        hex_size_->addItem(QString::fromLatin1(preset));
    hex_size_->setCurrentText(hex_size_text(initial.hex_size_mm));
    hex_size_->setToolTip(
        QStringLiteral("Across the flats, in mm, cm or in (\"19 mm\", \"1.6 cm\", \"1.25 in\")"));
    // A Quick print has no hex size of its own: it shows the size the page gives instead.
    quick_hex_size_ = new QLabel;
    quick_hex_size_->setObjectName(QStringLiteral("QuickHexSize"));
    quick_hex_size_->setToolTip(
        QStringLiteral("The size a hex prints at, the map fitted to one page"));

    paper_ = new QComboBox;
    paper_->setObjectName(QStringLiteral("Paper"));
    // The named papers come first, so a row below paper_names().size() is also the index of its
    // name. The loop below relies on this.
    paper_->addItems(paper_names());
    paper_->addItem(printer_paper_text());
    paper_->setCurrentIndex(0);
    bool named = false;
    // The options hold only a size, so the paper is found again by its measurements. Each listed
    // name must have a size, as the result is dereferenced unchecked. If two names had the same
    // size, the later one would be selected.
    for (int i = 0; i < paper_names().size(); ++i) {
        if (*paper_size_mm(paper_names()[i]) == initial.paper_mm) {
            paper_->setCurrentIndex(i);
            named = true;
        }
    }
    // A size without a name gets an item of its own, for example "100 x 150.5 mm". This also
    // happens to a printer's paper of unusual size from an earlier print, since nothing in the
    // options says where the size came from.
    if (!named) {
        custom_paper_mm_ = initial.paper_mm;
        paper_->addItem(QStringLiteral("%1 x %2 mm")
                            .arg(initial.paper_mm.width())
                            .arg(initial.paper_mm.height()));
        paper_->setCurrentIndex(paper_->count() - 1);
    }

    orientation_ = new QComboBox;
    orientation_->setObjectName(QStringLiteral("Orientation"));
    // The rows must stay in this order, because showOrientations() rewrites their texts by row
    // number. The value itself travels as item data, so options() does not depend on the text.
    orientation_->addItem(QStringLiteral("Automatic"), int(PaperOrientation::Automatic));
    orientation_->addItem(QStringLiteral("Portrait"), int(PaperOrientation::Portrait));
    orientation_->addItem(QStringLiteral("Landscape"), int(PaperOrientation::Landscape));
    orientation_->setCurrentIndex(orientation_->findData(int(initial.orientation)));
    orientation_->setToolTip(
        mode_ == PrintMode::Quick
            ? QStringLiteral("Automatic takes the way the map prints larger")
            : QStringLiteral("Automatic takes the way that needs fewer sheets"));
    orientation_counts_ = new QLabel;
    orientation_counts_->setObjectName(QStringLiteral("OrientationCounts"));
    margin_ = millimetre_box("Margin", initial.margin_mm, 100);
    overlap_ = millimetre_box("Overlap", initial.overlap_mm, 100);
    // Outside Safe the overlap is shown but cannot be edited; options() still passes its value on.
    overlap_->setEnabled(mode_ == PrintMode::Safe);
    hex_numbers_ = check_box("HexNumbers", QStringLiteral("Hex &numbers"), initial.hex_numbers);
    hex_grid_ = check_box("HexGrid", QStringLiteral("Hex &grid"), initial.hex_grid);
    level_tags_ = check_box("LevelTags", QStringLiteral("&Level tags"), initial.level_tags);
    // The box shows the effective choice, either the user's own or the mode's. options() works out
    // again which of the two it is.
    terrain_key_ =
        check_box("TerrainKey", QStringLiteral("Terrain &key"), prints_terrain_key(initial));
    terrain_key_->setToolTip(mode_ == PrintMode::Safe
                                 ? QStringLiteral("Every terrain the map shows, with its picture "
                                                  "and name, on the first page")
                                 : QStringLiteral("Every terrain the map shows, with its picture "
                                                  "and name, on a page of its own"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Hex size:"), hex_size_);
    // Both hex size rows are added in every mode and one is then hidden. setRowVisible() finds a
    // row by its field, so the fields must be in the form first, and it hides the label along with
    // the field.
    form->addRow(QStringLiteral("Hex size:"), quick_hex_size_);
    form->setRowVisible(hex_size_, mode_ != PrintMode::Quick);
    form->setRowVisible(quick_hex_size_, mode_ == PrintMode::Quick);
    form->addRow(QStringLiteral("&Paper:"), paper_);
    form->addRow(QStringLiteral("&Orientation:"), orientation_);
    form->addRow(QString(), orientation_counts_);
    form->addRow(QStringLiteral("&Margins:"), margin_);
    form->addRow(QStringLiteral("O&verlap:"), overlap_);
    form->addRow(hex_numbers_);
    form->addRow(hex_grid_);
    form->addRow(level_tags_);
    form->addRow(terrain_key_);
    page_count_label_ = new QLabel;
    page_count_label_->setObjectName(QStringLiteral("PageCount"));
    // The label also shows the reason when no layout can be made, which may need several lines.
    page_count_label_->setWordWrap(true);
    form->addRow(page_count_label_);

    auto* buttons = new QDialogButtonBox;
    print_button_ = buttons->addButton(QStringLiteral("&Print..."), QDialogButtonBox::AcceptRole);
    print_button_->setObjectName(QStringLiteral("PrintButton"));
    pdf_button_ =
        buttons->addButton(QStringLiteral("Save as P&DF..."), QDialogButtonBox::AcceptRole);
    pdf_button_->setObjectName(QStringLiteral("PdfButton"));
    buttons->addButton(QDialogButtonBox::Cancel);
    // Both buttons have the accept role, so the box's accepted signal does not tell them apart.
    // This flag records which one was clicked, for choice().
    connect(print_button_, &QPushButton::clicked, this, [this] { to_pdf_ = false; });
    connect(pdf_button_, &QPushButton::clicked, this, [this] { to_pdf_ = true; });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The widget borrows the printer and does not own it. It asks for the sheets through
    // paintRequested, which paintPreview() answers.
    preview_ = new QPrintPreviewWidget(preview_printer_.get());
    preview_->setObjectName(QStringLiteral("Preview"));
    preview_->setMinimumSize(420, 420);
    preview_->setViewMode(QPrintPreviewWidget::AllPagesView);
    preview_->setZoomMode(QPrintPreviewWidget::FitInView);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &PrintDialog::paintPreview);
    auto* zoom = new QHBoxLayout;
    const auto zoom_button = [&](const char* name, const QString& text, const QKeySequence& key,
                                 const QString& tip, auto act) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        // Set after the text: setText() replaces the shortcut with the one from the text's
        // ampersand, so the other order would lose the zoom key.
        button->setShortcut(key);
        button->setToolTip(
            QStringLiteral("%1 (%2)").arg(tip, key.toString(QKeySequence::NativeText)));
        connect(button, &QToolButton::clicked, preview_, act);
        zoom->addWidget(button);
    };
    zoom_button("PreviewZoomIn", QStringLiteral("Zoom &In"), QKeySequence::ZoomIn,
                QStringLiteral("Show the sheets larger"), [this] { preview_->zoomIn(); });
    zoom_button("PreviewZoomOut", QStringLiteral("Zoom O&ut"), QKeySequence::ZoomOut,
                QStringLiteral("Show the sheets smaller"), [this] { preview_->zoomOut(); });
    zoom_button("PreviewFit", QStringLiteral("&Fit"), QKeySequence(Qt::CTRL | Qt::Key_0),
                QStringLiteral("Show every sheet whole"), [this] { preview_->fitInView(); });
    zoom->addStretch();
    auto* preview_side = new QVBoxLayout;
    preview_side->addLayout(zoom);
    preview_side->addWidget(preview_, 1);

    auto* side = new QVBoxLayout;
    side->addLayout(form);
    side->addStretch();
    side->addWidget(buttons);
    auto* top = new QHBoxLayout(this);
    top->addLayout(side);
    top->addLayout(preview_side, 1);
    resize(960, 680);

    // Connected only now, when all controls have their first values. A change signalled earlier
    // would reach settingsChanged() while refresh_timer_ is still null.
    const auto changed = [this] { settingsChanged(); };
    // Followed by text, as a typed size has no row in the list.
    connect(hex_size_, &QComboBox::currentTextChanged, this, changed);
    connect(paper_, &QComboBox::currentIndexChanged, this, changed);
    // Followed by index, not by text: each refresh rewrites the item texts, which leaves the index
    // alone, so one refresh does not start the next.
    connect(orientation_, &QComboBox::currentIndexChanged, this, changed);
    connect(margin_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(overlap_, &QDoubleSpinBox::valueChanged, this, changed);
    for (QCheckBox* box : {hex_numbers_, hex_grid_, level_tags_, terrain_key_})
        connect(box, &QCheckBox::toggled, this, changed);
}

PrintOptions PrintDialog::options() const {
    PrintOptions o;
    // Set before the terrain key is compared at the end, where prints_terrain_key(o) must answer
    // for this mode while o.terrain_key is still unset.
    o.mode = mode_;
    o.map_name = map_name_;
    // A size that is not a length makes no layout (see refresh()).
    o.hex_size_mm = parse_length_mm(hex_size_->currentText()).value_or(0.0);
    // The item's text decides the source of the size: a named paper, the printer's paper, or the
    // custom item. The printer is asked anew on each call, and the custom size comes from the
    // stored value rather than from its rounded text.
    const QString paper = paper_->currentText();
    if (const auto named = paper_size_mm(paper))
        o.paper_mm = *named;
    else if (paper == printer_paper_text())
        o.paper_mm = QPrinter().pageLayout().pageSize().size(QPageSize::Millimeter);
    else
        o.paper_mm = custom_paper_mm_;
    o.orientation = PaperOrientation(orientation_->currentData().toInt());
    o.margin_mm = margin_->value();
    o.overlap_mm = overlap_->value();
    o.hex_numbers = hex_numbers_->isChecked();
    o.hex_grid = hex_grid_->isChecked();
    o.level_tags = level_tags_->isChecked();
    // Kept only where it differs from the mode's own choice, so that the next print in
    // another mode starts from that mode's.
    if (terrain_key_->isChecked() != prints_terrain_key(o))
        o.terrain_key = terrain_key_->isChecked();
    return o;
}

// Starting a running timer begins its wait again. Three keys typed at 0, 100 and 200 ms give one
// refresh, at 400 ms. Until then layout_ and page_count_ still describe the earlier settings,
// while options() already reads the new ones.
void PrintDialog::settingsChanged() {
    refresh_timer_->start();
}

void PrintDialog::refresh() {
    // A refresh may be called while the timer is running; without this the same settings would be
    // laid out and drawn a second time.
    refresh_timer_->stop();
    const PrintOptions o = options();
    PageLayout layout;
    // Empty means the layout was made. The size test below is written as "not greater than 0" so
    // that it catches the 0 that options() gives for unreadable text, and also NaN. Quick skips
    // it, since its size follows from the page.
    std::optional<QString> error;
    if (o.mode != PrintMode::Quick && !(o.hex_size_mm > 0))
        error = QStringLiteral("The hex size is not a length such as 19 mm, 1.6 cm or 1.25 in.");
    else
        error = make_page_layout(export_size(s_.map_width(), s_.map_height()), o, layout);
    layout_error_ = error.value_or(QString());
    // A count of 0 is the sign for "no layout" that showOrientations() and paintPreview() test
    // before they use layout_.
    page_count_ = error ? 0 : layout.page_count();
    layout_ = std::move(layout);
    // Must follow the assignments above, as it reads layout_ and page_count_ as well as `o`.
    showOrientations(o);
    if (error) {
        // The label gets markup for the colour, so the message is escaped to appear as plain
        // characters.
        page_count_label_->setText(
            QStringLiteral("<span style=\"color:#b00000\">%1</span>").arg(error->toHtmlEscaped()));
    } else {
        page_count_label_->setText(page_count_ == 1 ? QStringLiteral("1 page")
                                                    : QStringLiteral("%1 pages").arg(page_count_));
    }
    print_button_->setEnabled(!error);
    pdf_button_->setEnabled(!error);
    if (!error)
        preview_printer_->setPageLayout(sheet_page_layout(layout_));
    // Makes the widget call paintPreview(), so the printer must have its sheet size by now. After
    // an error the printer keeps its last sheet and nothing is painted on it.
    preview_->updatePreview();
}

// Lays the map out twice more, once in each orientation with all other settings unchanged, so that
// the user can compare the two before choosing.
void PrintDialog::showOrientations(const PrintOptions& o) {
    const QSize map = export_size(s_.map_width(), s_.map_height());
    // What each orientation gives: sheets, or for Quick the hex size on paper.
    const auto outcome = [&](PaperOrientation orientation) -> QString {
        PrintOptions turned = o;
        turned.orientation = orientation;
        // This layout is used for its numbers only. make_page_layout() returns an error when it
        // fails, so a true result below means that this orientation cannot be printed.
        PageLayout layout;
        if (make_page_layout(map, turned, layout))
            return QStringLiteral("cannot print");
        if (o.mode == PrintMode::Quick)
            return QStringLiteral("hexes %1 mm").arg(layout.mm_per_pixel * kRowPitch, 0, 'f', 1);
        return layout.page_count() == 1 ? QStringLiteral("1 page")
                                        : QStringLiteral("%1 pages").arg(layout.page_count());
    };
    const QString portrait = outcome(PaperOrientation::Portrait);
    const QString landscape = outcome(PaperOrientation::Landscape);
    orientation_counts_->setText(
        QStringLiteral("Portrait: %1; landscape: %2").arg(portrait, landscape));
    QString automatic = QStringLiteral("Automatic");
    if (page_count_ > 0)
        automatic +=
            layout_.landscape ? QStringLiteral(" (landscape)") : QStringLiteral(" (portrait)");
    // Changing the texts in place keeps the chosen row and the item data.
    orientation_->setItemText(0, automatic);
    orientation_->setItemText(1, QStringLiteral("Portrait (%1)").arg(portrait));
    orientation_->setItemText(2, QStringLiteral("Landscape (%1)").arg(landscape));
    if (page_count_ > 0 && o.mode == PrintMode::Quick) {
        // The row pitch in map pixels times the scale gives the hex size on paper. A result of
        // 12.7 is shown as "12.7 mm (0.50 in)".
        const double mm = layout_.mm_per_pixel * kRowPitch;
        quick_hex_size_->setText(QStringLiteral("%1 mm (%2 in) across the flats, to fit the page")
                                     .arg(mm, 0, 'f', 1)
                                     .arg(mm / 25.4, 0, 'f', 2));
    } else {
        // A dash stands here when a Quick print has no layout, and in the other modes, where the
        // row is hidden.
        quick_hex_size_->setText(QStringLiteral("\u2014"));
    }
}

// Runs whenever the preview widget wants its sheets. The arrangement comes from the last
// refresh(), and what to draw on the map is read from the controls now.
void PrintDialog::paintPreview(QPrinter* printer) {
    if (page_count_ == 0)
        return;
    PrintOptions o = options();
    o.draft = true; // screen detail is all a preview shows
    QPainter painter(printer);
    paint_print_pages(painter, *printer, s_, layout_, o);
}

} // namespace qor
