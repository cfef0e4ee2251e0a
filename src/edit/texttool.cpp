// SPDX-License-Identifier: MIT
#include "edit/texttool.h"

#include "edit/mapdocument.h"
#include "edit/toolview.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qor {

namespace {

/// The angle of `v` in degrees, counter-clockwise on the map (whose y runs down).
double direction(QPointF v) {
    // The minus on y makes up positive: (0, -10) gives atan2(10, 0), which is 90 degrees. Results
    // run from -180 to 180.
    return std::atan2(-v.y(), v.x()) * 180.0 / std::numbers::pi;
}

} // namespace

TextTool::TextTool(MapDocument& document, ToolView& view) : Tool(document, view) {
    // Another map, another size, an undo: the selection keeps only texts still there.
    connect(&document, &MapDocument::textsChanged, this, &TextTool::dropStaleSelection);
    connect(&document, &MapDocument::mapReplaced, this, [this] { select({}); });
    connect(&document, &MapDocument::mapResized, this, [this] { select({}); });
}

QString TextTool::name() const {
    return QStringLiteral("Text");
}

void TextTool::activate() {
    view_.updateOverlay();
}

void TextTool::deactivate() {
    // A drag has already changed the map, so it is put back; an open edit has not, so dropping it
    // is enough.
    if (drag_ != Drag::None)
        endDrag(false);
    if (edit_)
        cancelEdit();
    view_.updateOverlay();
}

const TextLayout& TextTool::layoutOf(int index) const {
    return layouts_.at(document_.map().texts(), std::size_t(index));
}

std::optional<int> TextTool::textAt(QPointF p) const {
    if (const std::optional<std::size_t> i = layouts_.textAt(document_.map().texts(), p))
        return int(*i);
    return std::nullopt;
}

QPointF TextTool::handleOf(int index) const {
    const MapText& text = document_.map().texts()[std::size_t(index)];
    const TextLayout& layout = layoutOf(index);
    // Past the end of the box along the words, at the anchor's height: the same distance
    // on screen at every zoom.
    const double gap = (kHandleGap + kHandleRadius) / std::max(view_.viewScale(), 0.01);
    // Right-aligned text has its handle to the left of its box, other text to the right. The point
    // is in the text's own frame, and text_frame() then turns and places it on the map.
    const double end =
        text.style.align == TextAlign::Right ? layout.box.left() - gap : layout.box.right() + gap;
    return text_frame(text).map(QPointF(end, 0));
}

std::optional<int> TextTool::handleAt(QPointF map_point) const {
    // Two view pixels more than the drawn radius, turned into map units. The floor of 0.01 keeps a
    // scale of zero from dividing by zero.
    const double reach = (kHandleRadius + 2) / std::max(view_.viewScale(), 0.01);
    // Goes backwards because paintOverlay() draws the highest index last: where handles overlap,
    // the one on top is hit.
    for (auto it = selected_.rbegin(); it != selected_.rend(); ++it) {
        const QPointF d = handleOf(*it) - map_point;
        if (d.x() * d.x() + d.y() * d.y() <= reach * reach)
            return *it;
    }
    return std::nullopt;
}

// Keeps selected_ sorted and free of duplicates, which the binary search in press() needs. Setting
// the same selection again emits nothing.
void TextTool::select(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    if (indices == selected_)
        return;
    selected_ = std::move(indices);
    view_.updateOverlay();
    emit selectionChanged();
}

void TextTool::setSelected(std::vector<int> indices) {
    const int count = int(document_.map().texts().size());
    std::erase_if(indices, [count](int i) { return i < 0 || i >= count; });
    select(std::move(indices));
}

void TextTool::dropStaleSelection() {
    const int count = int(document_.map().texts().size());
    // Works on a copy because select() compares the new list with selected_ to find out whether
    // anything changed.
    std::vector<int> kept = selected_;
    std::erase_if(kept, [count](int i) { return i >= count; });
    select(std::move(kept));
    // A selected text may have changed: the panel and the frame follow.
    emit selectionChanged();
    view_.updateOverlay();
}

void TextTool::press(const ToolEvent& event) {
    if (event.button != Qt::LeftButton || document_.map().empty())
        return;
    if (edit_)
        return; // the editor ends on its own (it loses the focus first)
    press_point_ = event.map_point;
    // Handles are tried before texts, since a handle lies outside its own box and may lie over
    // another text.
    if (const std::optional<int> handle = handleAt(event.map_point)) {
        drag_ = Drag::Turn;
        turned_ = *handle;
        drag_before_ = texts_at(document_, {*handle});
        // The pointer's angle around the anchor at the press. move() adds only the difference from
        // it, so the text does not jump when the turn starts.
        press_angle_ = direction(event.map_point - drag_before_.front().text.position);
        return;
    }
    const std::optional<int> hit = textAt(event.map_point);
    if (!hit) {
        select({});
        if (!point_on_map_picture(event.map_point, document_.map().map_width(),
                                  document_.map().map_height()))
            return;
        MapText fresh;
        fresh.position = snap_text_position(event.map_point);
        fresh.style = style_;
        // The new text is not on the map yet. The empty index tells finishEdit() to add it instead
        // of changing an existing one.
        beginEdit({std::nullopt, fresh});
        return;
    }
    if (event.double_click) {
        select({*hit});
        editText(*hit);
        return;
    }
    const bool selected = std::binary_search(selected_.begin(), selected_.end(), *hit);
    if (event.modifiers.testFlag(Qt::ShiftModifier)) {
        std::vector<int> next = selected_;
        if (selected)
            std::erase(next, *hit);
        else
            next.push_back(*hit);
        select(std::move(next));
        return;
    }
    // Pressing a text that is already selected keeps the whole selection, so the drag moves all of
    // it together.
    if (!selected)
        select({*hit});
    if (event.modifiers.testFlag(Qt::ControlModifier)) {
        drag_ = Drag::Turn;
        turned_ = *hit;
        drag_before_ = texts_at(document_, {*hit});
        press_angle_ = direction(event.map_point - drag_before_.front().text.position);
        return;
    }
    drag_ = Drag::Move;
    // These copies are the base for every move of the drag, for putting the texts back, and for
    // the undo step.
    drag_before_ = texts_at(document_, selected_);
}

// Writes straight to the map while dragging, without a history step; endDrag() makes one step of
// the whole drag or puts everything back.
void TextTool::move(const ToolEvent& event) {
    if (drag_ == Drag::None)
        return;
    std::vector<MapText>& texts = document_.mutableMap().texts();
    if (drag_ == Drag::Move) {
        const HexMap& map = document_.map();
        // Measured from the press and added to the original positions, so the rounding of snapped
        // positions does not add up over many events.
        const QPointF by = event.map_point - press_point_;
        // Each text is checked by itself: one that would leave the picture keeps its last good
        // position while the others go on.
        for (const PlacedText& p : drag_before_) {
            const QPointF to = snap_text_position(p.text.position + by);
            // The anchor stays on the map's picture.
            if (!point_on_map_picture(to, map.map_width(), map.map_height()))
                continue;
            texts[std::size_t(p.index)].position = to;
        }
    } else {
        const MapText& before = drag_before_.front().text;
        double angle = before.angle + direction(event.map_point - before.position) - press_angle_;
        const double step = event.modifiers.testFlag(Qt::ShiftModifier) ? 15.0 : 1.0;
        // With a text at 30 degrees, a press at 10 and the pointer now at 52, the angle is 72;
        // with Shift, 72 / 15 = 4.8 rounds to 5 steps, so 75.
        angle = std::round(angle / step) * step;
        texts[std::size_t(turned_)].angle = normal_angle(angle);
    }
    document_.announceTexts();
}

void TextTool::release(const ToolEvent& event) {
    if (event.button == Qt::LeftButton && drag_ != Drag::None)
        endDrag(true);
}

void TextTool::endDrag(bool keep) {
    const Drag was = drag_;
    drag_ = Drag::None;
    // Copied for the indices; the loop then fills in the texts as they are on the map now.
    std::vector<PlacedText> after = drag_before_;
    for (PlacedText& p : after)
        p.text = document_.map().texts()[std::size_t(p.index)];
    if (!keep) {
        // Everything back as it was before the press.
        for (const PlacedText& p : drag_before_)
            document_.mutableMap().texts()[std::size_t(p.index)] = p.text;
        document_.announceTexts();
        drag_before_.clear();
        return;
    }
    const QString step = was == Drag::Turn   ? QStringLiteral("Turn Text")
                         : after.size() == 1 ? QStringLiteral("Move Text")
                                             : QStringLiteral("Move Texts");
    // The map already holds the result, so the step is marked as done and pushing it does not
    // apply it twice. If nothing moved, there is no step to push.
    push_texts(document_, done_texts_command(document_, step, std::move(drag_before_), after));
    drag_before_.clear();
}

// Each call undoes one thing only, the innermost first: the edit, then the drag, then the
// selection. False means there was nothing to cancel.
bool TextTool::cancel() {
    if (edit_) {
        cancelEdit();
        return true;
    }
    if (drag_ != Drag::None) {
        endDrag(false);
        return true;
    }
    if (!selected_.empty()) {
        select({});
        return true;
    }
    return false;
}

bool TextTool::removeSelected() {
    if (selected_.empty())
        return false;
    // The step is built while the selection still names the texts, and the selection is cleared
    // before the push makes those indices stale.
    auto step = remove_texts_command(document_, selected_);
    select({});
    return push_texts(document_, std::move(step));
}

bool TextTool::changeSelected(const QString& step, const std::function<void(MapText&)>& change) {
    std::vector<PlacedText> changed = texts_at(document_, selected_);
    for (PlacedText& p : changed) {
        change(p.text);
        // The style of the last text changed becomes the style of the next new text.
        style_ = p.text.style;
    }
    return push_texts(document_, change_texts_command(document_, step, changed));
}

void TextTool::editText(int index) {
    if (index < 0 || std::size_t(index) >= document_.map().texts().size())
        return;
    beginEdit({index, document_.map().texts()[std::size_t(index)]});
}

void TextTool::beginEdit(Edit edit) {
    edit_ = std::move(edit);
    emit editRequested();
}

void TextTool::finishEdit(const QString& words) {
    if (!edit_)
        return;
    Edit edit = std::move(*edit_);
    // Cleared before anything is pushed or emitted, so a second call from a handler returns at
    // once instead of storing the words twice.
    edit_.reset();
    QString kept = words.left(kMaxTextLength);
    // Line ends typed or pasted as CR LF or CR are lines all the same.
    kept.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Single CRs come after the pairs; the other way round, one CR LF would become two line ends.
    kept.replace(u'\r', u'\n');
    // Trimming is only for this test: spaces around the words are kept when there are any words.
    const bool blank = kept.trimmed().isEmpty();
    if (!edit.index) {
        if (!blank) {
            edit.text.words = kept;
            style_ = edit.text.style;
            push_texts(document_, add_text_command(document_, edit.text));
            // The push has put the new text at the end of the list, so its index is the new size
            // minus one.
            select({int(document_.map().texts().size()) - 1});
        }
    } else if (blank) {
        // Emptying an existing text deletes it, and that can be undone like any other deletion.
        auto step = remove_texts_command(document_, {*edit.index});
        select({});
        push_texts(document_, std::move(step));
    } else {
        edit.text.words = kept;
        style_ = edit.text.style;
        push_texts(document_, change_texts_command(document_, QStringLiteral("Edit Text"),
                                                   {{*edit.index, edit.text}}));
    }
    emit editEnded();
    view_.updateOverlay();
}

void TextTool::cancelEdit() {
    if (!edit_)
        return;
    edit_.reset();
    emit editEnded();
    view_.updateOverlay();
}

void TextTool::paintOverlay(QPainter& painter) const {
    const std::vector<MapText>& texts = document_.map().texts();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const int i : selected_) {
        // Skips the text being edited, and any index that is no longer in the list.
        if (std::size_t(i) >= texts.size() || (edit_ && edit_->index == i))
            continue;
        const MapText& text = texts[std::size_t(i)];
        const TextLayout& layout = layoutOf(i);
        const QPointF origin = view_.mapToView(QPointF(0, 0));
        // Qt applies the left factor first: the text's frame to the map, then the map to the view.
        const QTransform to_view =
            text_frame(text) *
            QTransform(view_.viewScale(), 0, 0, view_.viewScale(), origin.x(), origin.y());
        const QPolygonF frame = to_view.map(QPolygonF(layout.box.adjusted(-2, -2, 2, 2)));
        const QPointF anchor = view_.mapToView(text.position);
        const QPointF handle = view_.mapToView(handleOf(i));
        // A dark line under a light dashed one reads on any ground.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0, 0, 0, 160), 3));
        painter.drawPolygon(frame);
        painter.drawLine(anchor, handle);
        painter.setPen(QPen(QColor(0, 230, 255), 1, Qt::DashLine));
        painter.drawPolygon(frame);
        painter.drawLine(anchor, handle);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(0, 230, 255));
        // The painter works in view pixels here, so the handle keeps its size at every zoom;
        // handleOf() divides by the scale to match.
        painter.drawEllipse(handle, kHandleRadius, kHandleRadius);
        painter.drawEllipse(anchor, 2.5, 2.5);
    }
    painter.restore();
}

} // namespace qor
