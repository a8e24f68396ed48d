#pragma once
// The edit box's text as it is laid out on its one line: which part of a long text is
// shaped, where the view stands, which way the paragraph runs and where each position lies.
// It needs fonts but no widget. Private to the backend.

#include <QFont>
#include <QRect>
#include <QtGlobal>
#include <deque>
#include <memory>
#include <utility>

class QPainter;
class QPalette;

namespace quendal::qt {

class Composition;
class EditBuffer;
class TextSlice;

/** @brief Where and how the box shows its line, as its widget has it now. */
struct LineGeometry {
    QFont font;
    QRect line; ///< the text's line in the widget, inside the margins
    Qt::LayoutDirection boxDirection = Qt::LeftToRight;
    Qt::Alignment alignment = Qt::AlignLeft;
};

/** @brief The laid-out view of a buffer's text and a composition, whatever the text's length.
 *
 * Up to WholeLayoutLength characters the whole text is shaped, as Qt 6.4's line edit shapes
 * it, and scrolled by pixels. A longer text is shaped only in slices around the view, so a
 * repaint, a click or a caret move costs what the view shows. */
class LineView {
public:
    /** @brief Texts up to this length are laid out whole. */
    static constexpr qsizetype WholeLayoutLength = 10'000;

    /** @brief A view of the text from its start; the buffer and composition outlive it. */
    LineView(const EditBuffer& buffer, const Composition& composition);
    ~LineView();
    LineView(const LineView&) = delete;
    LineView& operator=(const LineView&) = delete;

    /** @brief Sets the paragraph's direction as the direction keys do (Auto: the text's). */
    void SetDirection(Qt::LayoutDirection direction) { direction_ = direction; }
    /** @brief The paragraph's direction: the keys', else the text's first strong character's,
     *  else (an empty text) the input method's language's. */
    [[nodiscard]] Qt::LayoutDirection TextDirection() const;

    /** @brief Puts the view back at the text's start, as for a new text. */
    void Reset();
    /** @brief Moves the view to keep the caret in sight after an edit, a move or a change of
     *  geometry; queries between two of these never move it. */
    void Follow(const LineGeometry& geometry);

    /** @brief The text position nearest to a point of the widget. */
    [[nodiscard]] qsizetype PositionAt(const LineGeometry& geometry, QPoint point) const;
    /** @brief The box of the character at a position (empty when out of view). */
    [[nodiscard]] QRect CharacterRect(const LineGeometry& geometry, qsizetype position) const;
    /** @brief The caret's rectangle (inside the composition while there is one). */
    [[nodiscard]] QRect CaretRect(const LineGeometry& geometry) const;
    /** @brief The text position at the view's left edge. */
    [[nodiscard]] qsizetype FirstVisible(const LineGeometry& geometry) const;
    /** @brief Where in the composition a point lies (0 to its length), or -1 outside it. */
    [[nodiscard]] int CompositionOffsetAt(const LineGeometry& geometry, QPoint point) const;

    /** @brief Draws the text with its selection and the composition's formats, and the caret
     *  caretWidth pixels wide (none for 0). */
    void Draw(QPainter& painter, const LineGeometry& geometry, const QPalette& colours,
              int caretWidth) const;

private:
    // Where the view stands: the first text position laid out for it, how far its left edge
    // lies right of that position, whether the whole text is in view and aligned, and whether
    // the text is laid out whole (then first is 0 and offset is the scroll in pixels).
    struct Scroll {
        qsizetype first = 0;
        qreal offset = 0;
        bool fits = true;
        bool whole = true;
    };
    // What a laid-out slice depends on: a repaint of an unchanged box reuses its layouts.
    struct SliceKey {
        qsizetype begin;
        qreal width;
        quint64 revision;
        qsizetype composingAt;
        QString composed;
        QFont font;
        Qt::LayoutDirection direction;
        bool operator==(const SliceKey&) const = default;
    };
    // The view where it is to stand now: its scroll, its slice and the slice's left edge in
    // the widget.
    struct Shown {
        Scroll scroll;
        std::shared_ptr<const TextSlice> slice;
        qreal left;
    };

    [[nodiscard]] Shown Show(const LineGeometry& geometry) const;
    [[nodiscard]] Scroll Scrolled(const LineGeometry& geometry) const;
    void ScrollSliced(const LineGeometry& geometry, Scroll& state) const;
    void ScrollWhole(const LineGeometry& geometry, Scroll& state) const;
    void PlaceAt(const LineGeometry& geometry, Scroll& state, qsizetype position, qreal x) const;
    [[nodiscard]] std::shared_ptr<const TextSlice> LayOutWhole(const LineGeometry& geometry) const;
    [[nodiscard]] std::shared_ptr<const TextSlice> LayOutSlice(const LineGeometry& geometry,
                                                               qsizetype begin, qreal width) const;
    [[nodiscard]] std::shared_ptr<const TextSlice> LayOut(const LineGeometry& geometry,
                                                          qsizetype begin, qreal width,
                                                          qsizetype count, qsizetype most,
                                                          Qt::LayoutDirection direction) const;
    [[nodiscard]] qreal WidthUpTo(const LineGeometry& geometry, qsizetype begin, qsizetype end,
                                  qreal limit) const;
    [[nodiscard]] qreal TextLeft(const TextSlice& slice, const LineGeometry& geometry,
                                 const Scroll& state) const;
    [[nodiscard]] int CaretIndex(const TextSlice& slice) const;

    const EditBuffer& buffer_;
    const Composition& composition_;
    Qt::LayoutDirection direction_ = Qt::LayoutDirectionAuto;
    mutable std::pair<quint64, Qt::LayoutDirection> textDirection_{~quint64{0}, Qt::LeftToRight};
    Scroll scroll_; // where the view stood after the last Follow
    mutable std::deque<std::pair<SliceKey, std::shared_ptr<const TextSlice>>> slices_;
};

} // namespace quendal::qt
