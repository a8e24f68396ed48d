#include "platform/widgets/qt/LineView.h"

#include "platform/widgets/qt/Composition.h"
#include "platform/widgets/qt/DisplayText.h"
#include "platform/widgets/qt/EditBuffer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace quendal::qt {

namespace {

// The most characters a slice holds, as a multiple of the first guess for its width: far more
// than any visible text needs, while text of no width (zero-width spaces, a letter under a
// million accents) costs no more than this.
constexpr qsizetype SliceGrowth = 16;
// How many laid-out slices are kept: one paint asks for the same slices several times.
constexpr std::size_t KeptSlices = 4;

// The width a line of text takes in the box, as Qt 6.4's line edit counts it: whole pixels
// and one more for the caret after the last character.
qreal WidthUsed(qreal naturalWidth) {
    return std::round(naturalWidth) + 1;
}

// A first guess of how many characters fill a width: twice what average ones need, so that
// a slice seldom has to be laid out again longer.
qsizetype CharactersFor(const QFont& font, qreal width) {
    const int average = std::max(1, QFontMetrics(font).averageCharWidth());
    return static_cast<qsizetype>(width / average) * 2 + 16;
}

qsizetype MostCharactersFor(const QFont& font, qreal width) {
    return CharactersFor(font, width) * SliceGrowth;
}

} // namespace

/** @brief A laid-out slice of the text: what the view shows, or what a measurement needs. */
class TextSlice {
public:
    TextSlice(qsizetype begin, qsizetype end, const QString& shown, const QFont& font,
              Qt::LayoutDirection direction, qsizetype composingAt, qsizetype composedLength)
        : begin_(begin), end_(end), composingAt_(composingAt), composedLength_(composedLength),
          layout_(std::make_unique<QTextLayout>(shown, font)) {
        QTextOption option;
        option.setTextDirection(direction);
        option.setFlags(QTextOption::IncludeTrailingSpaces);
        layout_->setTextOption(option);
        layout_->setCacheEnabled(true);
        layout_->beginLayout();
        layout_->createLine();
        layout_->endLayout();
    }

    [[nodiscard]] qsizetype Begin() const { return begin_; }
    [[nodiscard]] qsizetype End() const { return end_; }
    [[nodiscard]] QTextLayout& Layout() const { return *layout_; }
    [[nodiscard]] qreal Width() const { return layout_->lineAt(0).naturalTextWidth(); }

    // Where a text position lies in the layout (a composition shifts what follows it).
    [[nodiscard]] int Index(qsizetype position) const {
        const qsizetype shift = composingAt_ >= 0 && position > composingAt_ ? composedLength_ : 0;
        return static_cast<int>(std::clamp(position, begin_, end_) - begin_ + shift);
    }

    [[nodiscard]] qreal X(qsizetype position) const { return XOfIndex(Index(position)); }

    [[nodiscard]] qreal XOfIndex(int index) const { return layout_->lineAt(0).cursorToX(index); }

    // The layout index whose boundary is nearest to x (in layout coordinates).
    [[nodiscard]] int IndexAt(qreal x) const {
        return layout_->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
    }

    // The text position whose boundary is nearest to x (in layout coordinates).
    [[nodiscard]] qsizetype PositionAt(qreal x) const {
        int index = IndexAt(x);
        if (composingAt_ >= 0 && index > composingAt_ - begin_) {
            index = static_cast<int>(
                std::max<qsizetype>(composingAt_ - begin_, index - composedLength_));
        }
        return begin_ + index;
    }

    // The last boundary at or left of x.
    [[nodiscard]] qsizetype BoundaryBefore(qreal x) const {
        int index = IndexAt(x);
        if (layout_->lineAt(0).cursorToX(index) > x) {
            index = layout_->previousCursorPosition(index);
        }
        return begin_ + index;
    }

private:
    qsizetype begin_;
    qsizetype end_;
    qsizetype composingAt_;
    qsizetype composedLength_;
    std::unique_ptr<QTextLayout> layout_;
};

LineView::LineView(const EditBuffer& buffer, const Composition& composition)
    : buffer_(buffer), composition_(composition) {}

LineView::~LineView() = default;

void LineView::Reset() {
    scroll_ = {};
}

void LineView::Follow(const LineGeometry& geometry) {
    scroll_ = Scrolled(geometry);
}

// As in Qt 6.4's line edit: the direction the keys set, else the text's own, taken from its
// first strong character. The scan stops at that character and runs at most once per change
// of the text; a text with none is scanned whole: 27 µs for 10,000 digits, paid on each change
// of a text laid out whole, and 2.5 ms for a million, paid by the first character or word step
// after a change (slices are laid out in the box's direction, which needs no scan).
Qt::LayoutDirection LineView::TextDirection() const {
    if (direction_ != Qt::LayoutDirectionAuto) {
        return direction_;
    }
    const QString& text = buffer_.Text();
    if (text.isEmpty()) {
        return QGuiApplication::inputMethod()->inputDirection();
    }
    if (textDirection_.first != buffer_.Revision()) {
        textDirection_ = {buffer_.Revision(),
                          text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight};
    }
    return textDirection_.second;
}

// The one place that chooses between the whole layout and slices: a text laid out whole runs
// in its own direction and scrolls by pixels; slices keep the box's direction, since the
// scroll rules measure a slice from its left, so a long right-to-left text shows in the
// slice's order.
LineView::Scroll LineView::Scrolled(const LineGeometry& geometry) const {
    Scroll state = scroll_;
    state.whole = buffer_.Text().size() <= WholeLayoutLength;
    if (state.whole) {
        ScrollWhole(geometry, state);
    } else {
        ScrollSliced(geometry, state);
    }
    return state;
}

LineView::Shown LineView::Show(const LineGeometry& geometry) const {
    const Scroll state = Scrolled(geometry);
    auto slice = state.whole
                     ? LayOutWhole(geometry)
                     : LayOutSlice(geometry, state.first, state.offset + geometry.line.width());
    const qreal left = TextLeft(*slice, geometry, state);
    return {state, std::move(slice), left};
}

std::shared_ptr<const TextSlice> LineView::LayOutWhole(const LineGeometry& geometry) const {
    const qsizetype length = buffer_.Text().size();
    return LayOut(geometry, 0, 0, length, length, TextDirection());
}

// A layout of the text from begin on, reaching at least width pixels (or the text's end, or
// the most characters a slice holds). It starts from a guess of the characters needed and
// doubles it: the cost follows the width.
std::shared_ptr<const TextSlice> LineView::LayOutSlice(const LineGeometry& geometry,
                                                       qsizetype begin, qreal width) const {
    return LayOut(geometry, begin, width, CharactersFor(geometry.font, width),
                  MostCharactersFor(geometry.font, width), geometry.boxDirection);
}

std::shared_ptr<const TextSlice> LineView::LayOut(const LineGeometry& geometry, qsizetype begin,
                                                  qreal width, qsizetype count, qsizetype most,
                                                  Qt::LayoutDirection direction) const {
    const qsizetype cursor = buffer_.Cursor();
    const QString& composed = composition_.Text();
    const SliceKey key{
        begin,    width,         buffer_.Revision(), composition_.Active() ? cursor : -1,
        composed, geometry.font, direction};
    const auto kept = std::find_if(slices_.begin(), slices_.end(),
                                   [&key](const auto& slice) { return slice.first == key; });
    if (kept != slices_.end()) {
        return kept->second;
    }
    const QString& text = buffer_.Text();
    for (;; count = std::min(count * 2, most)) {
        const qsizetype end = std::min(text.size(), begin + count);
        const bool composing = composition_.Active() && cursor >= begin && cursor <= end;
        QString shown = DisplayText(text.mid(begin, end - begin));
        if (composing) {
            shown.insert(cursor - begin, composed);
        }
        auto slice = std::make_shared<const TextSlice>(begin, end, shown, geometry.font, direction,
                                                       composing ? cursor : -1, composed.size());
        if (end == text.size() || slice->Width() >= width || count >= most) {
            slices_.emplace_front(key, slice);
            if (slices_.size() > KeptSlices) {
                slices_.pop_back();
            }
            return slice;
        }
    }
}

// Text past the most characters a slice holds counts as limit wide: at least as wide as the
// view, whatever it really takes.
qreal LineView::WidthUpTo(const LineGeometry& geometry, qsizetype begin, qsizetype end,
                          qreal limit) const {
    const auto slice = LayOutSlice(geometry, begin, limit);
    return end <= slice->End() ? slice->X(end) - slice->X(begin) : std::max(slice->Width(), limit);
}

// Scrolls so that a text position shows x pixels from the view's left edge.
void LineView::PlaceAt(const LineGeometry& geometry, Scroll& state, qsizetype position,
                       qreal x) const {
    const QString& text = buffer_.Text();
    const qsizetype most = MostCharactersFor(geometry.font, x);
    for (qsizetype count = CharactersFor(geometry.font, x);; count = std::min(count * 2, most)) {
        const qsizetype begin = std::max<qsizetype>(0, position - count);
        const TextSlice slice(begin, position, DisplayText(text.mid(begin, position - begin)),
                              geometry.font, geometry.boxDirection, -1, 0);
        const qreal left = slice.X(position) - x;
        if (left >= 0 || begin == 0 || count >= most) {
            state.first = left <= 0 ? begin : slice.BoundaryBefore(left);
            state.offset = left <= 0 ? 0 : left - slice.X(state.first);
            return;
        }
    }
}

// Keeps the caret in view the way Qt 6.4's line edit does: the view moves only when the caret
// leaves it, or when the text's end would leave room at the right.
void LineView::ScrollSliced(const LineGeometry& geometry, Scroll& state) const {
    const qreal width = geometry.line.width();
    const QString& text = buffer_.Text();
    state.fits = WidthUsed(WidthUpTo(geometry, 0, text.size(), width)) <= width;
    if (state.fits) {
        state.first = 0;
        state.offset = 0;
        return;
    }
    const qsizetype cursor = buffer_.Cursor();
    // A composition at the caret is in view up to the input method's own caret; at the text's
    // end it counts as part of the text there.
    const qreal composed = composition_.WidthToCursor(geometry.font);
    const qreal composedAtEnd = cursor == text.size() ? composed : 0;
    if (cursor < state.first || (cursor == state.first && state.offset > 0)) {
        state.first = cursor;
        state.offset = 0;
    } else if (WidthUpTo(geometry, state.first, cursor, state.offset + width) + composed -
                   state.offset >=
               width) {
        PlaceAt(geometry, state, cursor, std::max<qreal>(0, width - 1 - composed));
    } else if (WidthUpTo(geometry, state.first, text.size(), state.offset + width) + composedAtEnd -
                   state.offset <
               width - 1) {
        PlaceAt(geometry, state, text.size(), std::max<qreal>(0, width - 2 - composedAtEnd));
    }
}

// The same rules on the whole text's layout, where the offset is how far it is scrolled.
void LineView::ScrollWhole(const LineGeometry& geometry, Scroll& state) const {
    const qreal width = geometry.line.width();
    const auto slice = LayOutWhole(geometry);
    const qreal used = WidthUsed(slice->Width());
    state.first = 0;
    state.fits = used <= width;
    const qreal caret = std::round(slice->XOfIndex(CaretIndex(*slice)));
    if (state.fits) {
        state.offset = 0;
    } else if (caret - state.offset >= width) {
        state.offset = caret - width + 1;
    } else if (caret - state.offset < 0 && state.offset < used) {
        state.offset = caret;
    } else if (used - state.offset < width) {
        state.offset = used - width + 1;
    } else {
        state.offset = std::max<qreal>(0, state.offset);
    }
}

// Where the slice's first laid-out position lies in the widget: the scroll, or the alignment
// when the whole text fits (placed as Qt 6.4's line edit places it).
qreal LineView::TextLeft(const TextSlice& slice, const LineGeometry& geometry,
                         const Scroll& state) const {
    const QRect& line = geometry.line;
    if (!state.fits) {
        return std::round(line.x() - state.offset); // whole pixels keep the glyphs crisp
    }
    // The box's own direction places the paragraph, whatever the text's direction.
    const auto alignment = QStyle::visualAlignment(geometry.boxDirection, geometry.alignment);
    const qreal used = WidthUsed(slice.Width());
    if (alignment.testFlag(Qt::AlignRight)) {
        return line.x() + line.width() - 1 - used;
    }
    if (alignment.testFlag(Qt::AlignHCenter)) {
        return line.x() - std::trunc((used - line.width()) / 2);
    }
    return line.x();
}

// Where the caret stands in a slice's layout: inside the composition while there is one.
int LineView::CaretIndex(const TextSlice& slice) const {
    return slice.Index(buffer_.Cursor()) + (composition_.Active() ? composition_.Cursor() : 0);
}

qsizetype LineView::FirstVisible(const LineGeometry& geometry) const {
    const Shown shown = Show(geometry);
    if (!shown.scroll.whole || shown.scroll.fits) {
        return shown.scroll.first;
    }
    return shown.slice->BoundaryBefore(shown.scroll.offset); // the character at the left edge
}

qsizetype LineView::PositionAt(const LineGeometry& geometry, QPoint point) const {
    const Shown shown = Show(geometry);
    const TextSlice& slice = *shown.slice;
    const QRect& line = geometry.line;
    // Past an edge of a sliced view, the next character beyond it: a drag scrolls smoothly.
    const bool sliced = !shown.scroll.fits && !shown.scroll.whole;
    if (sliced && point.x() < line.x()) {
        return buffer_.Previous(slice.PositionAt(line.x() - shown.left), TextStep::Character);
    }
    if (sliced && point.x() > line.right()) {
        return buffer_.Next(slice.PositionAt(line.right() - shown.left), TextStep::Character);
    }
    return slice.PositionAt(point.x() - shown.left);
}

QRect LineView::CharacterRect(const LineGeometry& geometry, qsizetype position) const {
    const Shown shown = Show(geometry);
    const TextSlice& slice = *shown.slice;
    if (position < shown.scroll.first || position >= slice.End()) {
        return {};
    }
    const qsizetype next = std::min(buffer_.Next(position, TextStep::Character), slice.End());
    // Right to left, the next boundary lies left of the character's start.
    return QRectF(shown.left + slice.X(position), geometry.line.y(),
                  slice.X(next) - slice.X(position), geometry.line.height())
        .normalized()
        .toAlignedRect();
}

QRect LineView::CaretRect(const LineGeometry& geometry) const {
    const Shown shown = Show(geometry);
    const qreal x = shown.left + shown.slice->XOfIndex(CaretIndex(*shown.slice));
    return QRectF(x, geometry.line.y(), 1, geometry.line.height()).toAlignedRect();
}

int LineView::CompositionOffsetAt(const LineGeometry& geometry, QPoint point) const {
    if (!composition_.Active()) {
        return -1;
    }
    const Shown shown = Show(geometry);
    const TextSlice& slice = *shown.slice;
    if (buffer_.Cursor() < slice.Begin() || buffer_.Cursor() > slice.End()) {
        return -1;
    }
    const int offset = slice.IndexAt(point.x() - shown.left) - slice.Index(buffer_.Cursor());
    return offset >= 0 && offset <= composition_.Text().size() ? offset : -1;
}

void LineView::Draw(QPainter& painter, const LineGeometry& geometry, const QPalette& colours,
                    int caretWidth) const {
    const Shown shown = Show(geometry);
    const TextSlice& slice = *shown.slice;
    QList<QTextLayout::FormatRange> formats;
    if (buffer_.HasSelection() && buffer_.SelectionEnd() > slice.Begin() &&
        buffer_.SelectionStart() < slice.End()) {
        QTextLayout::FormatRange selection;
        selection.start = slice.Index(buffer_.SelectionStart());
        selection.length = slice.Index(buffer_.SelectionEnd()) - selection.start;
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        formats.append(selection);
    }
    if (composition_.Active() && buffer_.Cursor() >= slice.Begin() &&
        buffer_.Cursor() <= slice.End()) {
        // The input method's own formats; the composition sits at the caret.
        const int start = slice.Index(buffer_.Cursor());
        for (QTextLayout::FormatRange format : composition_.Formats()) {
            format.start += start;
            formats.append(format);
        }
    }
    const QRect& line = geometry.line;
    const QPointF origin(shown.left, line.y() - (std::round(slice.Layout().lineAt(0).ascent()) -
                                                 QFontMetrics(geometry.font).ascent()));
    painter.setPen(colours.color(QPalette::Text));
    slice.Layout().draw(&painter, origin, formats, line);
    if (caretWidth > 0) {
        slice.Layout().drawCursor(&painter, origin, CaretIndex(slice), caretWidth);
    }
}

} // namespace quendal::qt
