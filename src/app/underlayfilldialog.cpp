// SPDX-License-Identifier: MIT
#include "app/underlayfilldialog.h"

#include "edit/hexoutline.h"
#include "model/hexgeometry.h"
#include "model/hexshape.h"
#include "view/mapoverview.h"
#include "view/mapscene.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace qor {

namespace {

/// The preview's longer side at most, in pixels: a standard map at full size.
constexpr int kPreviewSide = 960;

} // namespace

// The map and tiles are kept by reference and must outlive the dialog, while the look and the
// trace are its own. The trace is never redone: each option change only filters it again.
UnderlayFillDialog::UnderlayFillDialog(const HexMap& map, const Tileset& tiles, const MapLook& look,
                                       GroundTrace trace, QWidget* parent)
    : QDialog(parent), map_(map), tiles_(tiles), look_(look), trace_(std::move(trace)) {
    setObjectName(QStringLiteral("FillFromUnderlay"));
    setWindowTitle(QStringLiteral("Fill Ground from Underlay"));

    tolerance_ = new QSpinBox(this);
    tolerance_->setObjectName(QStringLiteral("FillTolerance"));
    tolerance_->setRange(1, 100);
    tolerance_->setValue(int(kDefaultTraceTolerance));
    // Typing 25 then counts once, not first as 2, which would redraw the whole preview in between.
    tolerance_->setKeyboardTracking(false);
    tolerance_->setToolTip(
        QStringLiteral("How far a hex's colour on the image may be from what its ground looks "
                       "like (colour difference: 2 is barely seen, 100 is black against "
                       "white). Hexes further from every ground are left alone."));
    features_ = new QCheckBox(QStringLiteral("Place the &features seen on the hexes too"), this);
    features_->setObjectName(QStringLiteral("FillFeatures"));
    features_->setToolTip(QStringLiteral("Woods, buildings and rubble that look as the tileset "
                                         "draws them; features already on the map stay"));

    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("FillPreview"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(picture_);
    scroll->setMinimumSize(480, 360);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("FillSummary"));
    summary_->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Leave hexes alone further than:"), tolerance_);
    form->addRow(features_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(scroll, 1);
    layout->addWidget(summary_);
    layout->addWidget(buttons);

    // Connected only now, after the start value is set and all the widgets update() writes to
    // exist.
    connect(tolerance_, &QSpinBox::valueChanged, this, &UnderlayFillDialog::update);
    connect(features_, &QCheckBox::toggled, this, &UnderlayFillDialog::update);
    // The first run fills preview_, from which the sizes below are taken.
    update();
    picture_->resize(picture_->sizeHint());
    // Replaces the minimum set above: a preview of 500 by 900 gives 524 by 640.
    scroll->setMinimumSize(std::min(preview_.width() + 24, 960),
                           std::min(preview_.height() + 24, 640));
}

// Goes through the spin box, which holds the value within 1 to 100 and calls update() if it
// changed.
void UnderlayFillDialog::setTolerance(int tolerance) {
    tolerance_->setValue(tolerance);
}

int UnderlayFillDialog::tolerance() const {
    return tolerance_->value();
}

void UnderlayFillDialog::setPlaceFeatures(bool place) {
    features_->setChecked(place);
}

bool UnderlayFillDialog::placeFeatures() const {
    return features_->isChecked();
}

// Filters the trace by the present options. A feature of -1 in the result means that the hex keeps
// the feature it has.
std::vector<HexFill> UnderlayFillDialog::fills() const {
    std::vector<HexFill> result;
    const double limit = tolerance();
    const bool features = placeFeatures();
    for (const TracedHex& t : trace_.hexes) {
        // A distance equal to the limit still counts as near enough: at tolerance 10, 10.0 passes
        // and 10.1 does not.
        if (t.ground < 0 || t.distance > limit || !map_.contains(t.hex))
            continue;
        const hexcell& cell = map_.at(t.hex);
        const int feature = features ? t.feature : -1;
        // Skips hexes that would stay the same. If the ground already matches and the traced
        // feature differs, the hex is listed with features ticked and skipped without.
        if (cell.ground == t.ground && (feature < 0 || cell.feature == feature))
            continue;
        result.push_back({t.hex, t.ground, feature});
    }
    return result;
}

// Uses the counts of the last update(). Hexes that already match are in neither: of 100 traced, 30
// may change and 10 be left alone, with 60 right as they are.
QString UnderlayFillDialog::summary() const {
    return QStringLiteral("%1 of %2 hexes change (outlined); %3 are left alone (greyed): off the "
                          "image, or no ground is near enough.")
        .arg(changing_)
        .arg(trace_.hexes.size())
        .arg(left_alone_);
}

// Hides QWidget::update(): inside this class the name means working out the fills, counts, preview
// and text anew, not a plain repaint.
void UnderlayFillDialog::update() {
    const std::vector<HexFill> changes = fills();
    changing_ = int(changes.size());
    left_alone_ = 0;
    // Works on a copy, so the document's map is untouched until OK.
    HexMap after = map_;
    for (const HexFill& f : changes) {
        after.at(f.hex).ground = std::uint8_t(f.ground);
        if (f.feature >= 0)
            after.at(f.hex).feature = std::uint8_t(f.feature);
    }

    const MapScene scene{after, tiles_, look_};
    MapOverview overview;
    overview.reset(scene, kPreviewSide);
    // Each call composes one band, and the picture is complete only when the loop ends.
    while (overview.compose_next_band(scene)) {
    }
    preview_ = overview.picture();
    QPainter painter(&preview_);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lets the hexes be drawn in map coordinates on the reduced picture: at a factor of 2, map x
    // 300 lands on pixel 150.
    painter.scale(1.0 / overview.factor(), 1.0 / overview.factor());
    // Hexes left alone: greyed.
    const auto hexagon = [](HexCoord h) {
        QPolygonF shape;
        const QPointF at = hex_picture_rect(h.col, h.row).topLeft();
        for (const QPointF& corner : kHexMarkCorners)
            shape << at + corner;
        // Repeats the first corner, because QPainterPath::addPolygon() does not close the outline
        // itself.
        shape << shape.first();
        return shape;
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 128, 128, 170));
    // Must stay the opposite of the ground and distance test in fills(), or the grey hexes and
    // their count would not fit what OK writes.
    for (const TracedHex& t : trace_.hexes) {
        if (t.ground >= 0 && t.distance <= tolerance())
            continue;
        ++left_alone_;
        painter.drawPolygon(hexagon(t.hex));
    }
    // Every hex that changes: its own outline.
    QPainterPath outlines;
    for (const HexFill& f : changes)
        outlines.addPolygon(hexagon(f.hex));
    paint_outline(painter, outlines, QColor(255, 220, 0));
    // Painting has to end before the image is copied to the label.
    painter.end();
    picture_->setPixmap(QPixmap::fromImage(preview_));
    // The scroll area does not resize its widget, so the label must follow the picture.
    picture_->resize(preview_.size());
    summary_->setText(summary());
}

} // namespace qor
