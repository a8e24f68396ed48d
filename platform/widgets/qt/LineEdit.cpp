#include "platform/widgets/qt/LineEdit.h"

#include "platform/widgets/qt/DisplayText.h"
#include "platform/widgets/qt/LineEditAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace quendal {

namespace {

// The room between the contents rectangle and the text, as Qt's own line edit leaves it.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;
// Qt's line edit asks for room for this many "x" and for a small icon's height.
constexpr int HintCharacters = 17;
constexpr int HintLeastHeight = 14;
// Up to this length the whole text is laid out, as Qt's line edit does, and scrolled by
// pixels: text running right to left then moves exactly as it should. A longer text is laid
// out only in slices around the view, in the box's own direction, where a run in the other
// direction longer than the slice shows in the slice's order.
constexpr qsizetype WholeLayoutLength = 10'000;
// The most characters a slice holds, as a multiple of the first guess for its width: far more
// than any visible text needs, while text of no width (zero-width spaces, a letter under a
// million accents) costs no more than this.
constexpr qsizetype SliceGrowth = 16;
// Text an input method sees around the caret: enough for any composition, and a fixed cost.
constexpr qsizetype SurroundingText = 512;

// The width a line of text takes in the box, as Qt's line edit counts it: whole pixels and
// one more for the caret after the last character.
qreal WidthUsed(qreal naturalWidth) {
    return std::round(naturalWidth) + 1;
}

// Whether a key's text is something to insert (not a control character, nor a shortcut).
bool IsTypedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) {
        return true;
    }
    const auto modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Where a paste key takes its text from: X11's Ctrl+Shift+Insert pastes the primary selection.
QClipboard::Mode PasteSource(const QKeyEvent& event) {
    const bool primary = event.key() == Qt::Key_Insert &&
                         event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return primary ? QClipboard::Selection : QClipboard::Clipboard;
}

} // namespace

/** @brief A laid-out slice of the text: what the view shows, or what a measurement needs. */
class LineEdit::View {
public:
    View(qsizetype begin, qsizetype end, const QString& shown, const QFont& font,
         Qt::LayoutDirection direction, qsizetype preeditAt, qsizetype preeditLength)
        : begin_(begin), end_(end), preeditAt_(preeditAt), preeditLength_(preeditLength),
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
        const qsizetype shift = preeditAt_ >= 0 && position > preeditAt_ ? preeditLength_ : 0;
        return static_cast<int>(std::clamp(position, begin_, end_) - begin_ + shift);
    }

    [[nodiscard]] qreal X(qsizetype position) const { return XOfIndex(Index(position)); }

    [[nodiscard]] qreal XOfIndex(int index) const { return layout_->lineAt(0).cursorToX(index); }

    // The text position whose boundary is nearest to x (in layout coordinates).
    [[nodiscard]] qsizetype PositionAt(qreal x) const {
        int index = layout_->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
        if (preeditAt_ >= 0 && index > preeditAt_ - begin_) {
            index =
                static_cast<int>(std::max<qsizetype>(preeditAt_ - begin_, index - preeditLength_));
        }
        return begin_ + index;
    }

    // The last boundary at or left of x.
    [[nodiscard]] qsizetype BoundaryBefore(qreal x) const {
        int index = layout_->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters);
        if (layout_->lineAt(0).cursorToX(index) > x) {
            index = layout_->previousCursorPosition(index);
        }
        return begin_ + index;
    }

private:
    qsizetype begin_;
    qsizetype end_;
    qsizetype preeditAt_;
    qsizetype preeditLength_;
    std::unique_ptr<QTextLayout> layout_;
};

LineEdit::LineEdit(QWidget* parent) : QWidget(parent) {
    InstallLineEditAccessibility();
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setAcceptDrops(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

LineEdit::~LineEdit() = default;

void LineEdit::SetText(const QString& text) {
    if (!preedit_.isEmpty()) {
        // A new text abandons the composition: the input method starts afresh.
        QGuiApplication::inputMethod()->reset();
        DropComposition();
    }
    const QString old = buffer_.Text();
    buffer_.SetText(text);
    scroll_ = {};
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text);
        QAccessible::updateAccessibility(&event);
    }
    RestartBlink();
    update();
}

void LineEdit::Select(qsizetype start, qsizetype end) {
    const State before = Now();
    buffer_.MoveCursor(start, false);
    buffer_.MoveCursor(end, true);
    Changed(before);
}

void LineEdit::ReplaceRange(qsizetype start, qsizetype end, const QString& text) {
    const State before = Now();
    buffer_.MoveCursor(start, false);
    buffer_.MoveCursor(end, true);
    buffer_.Separate();
    buffer_.Insert(text);
    buffer_.Separate();
    Changed(before);
}

void LineEdit::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

// Tells assistive technology, the input method and the painter what an edit or a move changed.
void LineEdit::Changed(State before) {
    const std::vector<EditBuffer::Change> changes = buffer_.TakeChanges();
    if (QAccessible::isActive()) {
        Announce(changes, before);
    }
    scroll_ = Scrolled(); // the view follows each edit and move, as each paint would
    RestartBlink();
    updateMicroFocus();
    update();
}

void LineEdit::Announce(const std::vector<EditBuffer::Change>& changes, State before) {
    for (const EditBuffer::Change& change : changes) {
        if (!change.removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, static_cast<int>(change.position),
                                             change.removed);
            QAccessible::updateAccessibility(&event);
        }
        if (!change.inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(this, static_cast<int>(change.position),
                                             change.inserted);
            QAccessible::updateAccessibility(&event);
        }
    }
    const State now = Now();
    if (now.cursor == before.cursor && now.anchor == before.anchor) {
        return;
    }
    if (buffer_.HasSelection() || before.cursor != before.anchor) {
        QAccessibleTextSelectionEvent event(this, static_cast<int>(buffer_.SelectionStart()),
                                            static_cast<int>(buffer_.SelectionEnd()));
        event.setCursorPosition(static_cast<int>(now.cursor));
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextCursorEvent event(this, static_cast<int>(now.cursor));
        QAccessible::updateAccessibility(&event);
    }
}

qsizetype LineEdit::FirstVisible() const {
    const ScrollState state = Scrolled();
    if (!LaidOutWhole() || state.fits) {
        return state.first;
    }
    return LayOut(0, 0)->BoundaryBefore(state.offset); // the character at the left edge
}

QRect LineEdit::LineRect() const {
    QStyleOptionFrame panel;
    InitStyleOption(panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int height = fontMetrics().height();
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    return {contents.x() + HorizontalMargin, top, contents.width() - 2 * HorizontalMargin, height};
}

// The sizes are asked of the style as Qt's line edit asks, so both sit alike in a layout.
QSize LineEdit::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconHeight = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) - 2;
    const int height =
        std::max({metrics.height(), HintLeastHeight, iconHeight}) + 2 * VerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * HintCharacters + 2 * HorizontalMargin;
    return SizeFromContents({width, height});
}

QSize LineEdit::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * VerticalMargin, metrics.leading());
    return SizeFromContents({metrics.maxWidth() + 2 * HorizontalMargin, height});
}

QSize LineEdit::SizeFromContents(QSize contents) const {
    QStyleOptionFrame option;
    InitStyleOption(option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this);
}

void LineEdit::InitStyleOption(QStyleOptionFrame& option) const {
    option.initFrom(this);
    option.rect = contentsRect();
    option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
}

// A layout of the text from begin on, reaching at least width pixels (or the text's end, or
// the most characters a slice holds). It starts from a guess of the characters needed and
// doubles it: the cost follows the width. The last few are kept, as one paint asks for the
// same slices several times.
std::shared_ptr<const LineEdit::View> LineEdit::LayOut(qsizetype begin, qreal width) const {
    constexpr std::size_t Kept = 4;
    const bool whole = LaidOutWhole();
    if (whole) {
        begin = 0;
        width = 0;
    }
    const qsizetype cursor = buffer_.Cursor();
    const ViewKey key{begin,    width,  buffer_.Revision(), preedit_.isEmpty() ? -1 : cursor,
                      preedit_, font(), LaidOutDirection()};
    const auto kept = std::find_if(views_.begin(), views_.end(),
                                   [&key](const auto& view) { return view.first == key; });
    if (kept != views_.end()) {
        return kept->second;
    }
    const QString& text = buffer_.Text();
    const qsizetype most = MostCharactersFor(width);
    qsizetype count = whole ? text.size() : CharactersFor(width);
    for (;; count = std::min(count * 2, most)) {
        const qsizetype end = std::min(text.size(), begin + count);
        const bool composing = !preedit_.isEmpty() && cursor >= begin && cursor <= end;
        QString shown = DisplayText(text.mid(begin, end - begin));
        if (composing) {
            shown.insert(cursor - begin, preedit_);
        }
        auto view = std::make_shared<const View>(begin, end, shown, font(), LaidOutDirection(),
                                                 composing ? cursor : -1, preedit_.size());
        if (end == text.size() || view->Width() >= width || count >= most) {
            views_.emplace_front(key, view);
            if (views_.size() > Kept) {
                views_.pop_back();
            }
            return view;
        }
    }
}

// A first guess of how many characters fill a width: twice what average ones need, so that
// a slice seldom has to be laid out again longer.
qsizetype LineEdit::CharactersFor(qreal width) const {
    const int average = std::max(1, fontMetrics().averageCharWidth());
    return static_cast<qsizetype>(width / average) * 2 + 16;
}

qsizetype LineEdit::MostCharactersFor(qreal width) const {
    return CharactersFor(width) * SliceGrowth;
}

// Text past the most characters a slice holds counts as limit wide: at least as wide as the
// view, whatever it really takes.
qreal LineEdit::WidthUpTo(qsizetype begin, qsizetype end, qreal limit) const {
    const auto view = LayOut(begin, limit);
    return end <= view->End() ? view->X(end) - view->X(begin) : std::max(view->Width(), limit);
}

// Scrolls so that a text position shows x pixels from the view's left edge.
void LineEdit::PlaceAt(ScrollState& state, qsizetype position, qreal x) const {
    const QString& text = buffer_.Text();
    const qsizetype most = MostCharactersFor(x);
    for (qsizetype count = CharactersFor(x);; count = std::min(count * 2, most)) {
        const qsizetype begin = std::max<qsizetype>(0, position - count);
        const View view(begin, position, DisplayText(text.mid(begin, position - begin)), font(),
                        LaidOutDirection(), -1, 0);
        const qreal left = view.X(position) - x;
        if (left >= 0 || begin == 0 || count >= most) {
            state.first = left <= 0 ? begin : view.BoundaryBefore(left);
            state.offset = left <= 0 ? 0 : left - view.X(state.first);
            return;
        }
    }
}

LineEdit::ScrollState LineEdit::Scrolled() const {
    ScrollState state = scroll_;
    Scroll(state);
    return state;
}

// Keeps the caret in view the way Qt's line edit does: the view moves only when the caret
// leaves it, or when the text's end would leave room at the right.
void LineEdit::Scroll(ScrollState& state) const {
    if (LaidOutWhole()) {
        ScrollWhole(state);
        return;
    }
    const qreal width = LineRect().width();
    const QString& text = buffer_.Text();
    state.fits = WidthUsed(WidthUpTo(0, text.size(), width)) <= width;
    if (state.fits) {
        state.first = 0;
        state.offset = 0;
        return;
    }
    const qsizetype cursor = buffer_.Cursor();
    // A composition at the caret is in view up to the input method's own caret.
    const qreal composed = ComposedWidth();
    if (cursor < state.first || (cursor == state.first && state.offset > 0)) {
        state.first = cursor;
        state.offset = 0;
    } else if (WidthUpTo(state.first, cursor, state.offset + width) + composed - state.offset >=
               width) {
        PlaceAt(state, cursor, std::max<qreal>(0, width - 1 - composed));
    } else if (WidthUpTo(state.first, text.size(), state.offset + width) - state.offset <
               width - 1) {
        PlaceAt(state, text.size(), width - 2);
    }
}

// The same rules on the whole text's layout, where the offset is how far it is scrolled.
void LineEdit::ScrollWhole(ScrollState& state) const {
    const qreal width = LineRect().width();
    const auto view = LayOut(0, 0);
    const qreal used = WidthUsed(view->Width());
    state.first = 0;
    state.fits = used <= width;
    const qreal caret = std::round(view->XOfIndex(CaretIndex(*view)));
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

// As in Qt's line edit: the direction the keys set, else the text's own, taken from its first
// strong character (a scan of the text, once per change of it); an empty box follows the
// direction of the input method's language.
Qt::LayoutDirection LineEdit::TextDirection() const {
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

// A text laid out whole runs in its own direction. Slices keep the box's: the scroll rules
// measure a slice from its left, so a long right-to-left text shows in the slice's order.
Qt::LayoutDirection LineEdit::LaidOutDirection() const {
    return LaidOutWhole() ? TextDirection() : layoutDirection();
}

bool LineEdit::LaidOutWhole() const {
    return buffer_.Text().size() <= WholeLayoutLength;
}

// Where the view's first laid-out position lies in the widget: the scroll, or the alignment
// when the whole text fits (placed as Qt's line edit places it).
qreal LineEdit::TextLeft(const View& view, const QRect& line, const ScrollState& state) const {
    if (!state.fits) {
        return std::round(line.x() - state.offset); // whole pixels keep the glyphs crisp
    }
    // The box's own direction places the paragraph, whatever the text's direction.
    const auto alignment = QStyle::visualAlignment(layoutDirection(), alignment_);
    const qreal used = WidthUsed(view.Width());
    if (alignment.testFlag(Qt::AlignRight)) {
        return line.x() + line.width() - 1 - used;
    }
    if (alignment.testFlag(Qt::AlignHCenter)) {
        return line.x() - std::trunc((used - line.width()) / 2);
    }
    return line.x();
}

qsizetype LineEdit::PositionAt(QPoint point) const {
    const ScrollState state = Scrolled();
    const QRect line = LineRect();
    const auto shown = LayOut(state.first, state.offset + line.width());
    const View& view = *shown;
    const qreal left = TextLeft(view, line, state);
    // Past an edge of a sliced view, the next character beyond it: a drag scrolls smoothly.
    const bool sliced = !state.fits && !LaidOutWhole();
    if (sliced && point.x() < line.x()) {
        return buffer_.Previous(view.PositionAt(line.x() - left), TextStep::Character);
    }
    if (sliced && point.x() > line.right()) {
        return buffer_.Next(view.PositionAt(line.right() - left), TextStep::Character);
    }
    return view.PositionAt(point.x() - left);
}

QRect LineEdit::CharacterRect(qsizetype position) const {
    const ScrollState state = Scrolled();
    const QRect line = LineRect();
    const auto shown = LayOut(state.first, state.offset + line.width());
    const View& view = *shown;
    if (position < state.first || position >= view.End()) {
        return {};
    }
    const qreal left = TextLeft(view, line, state);
    const qsizetype next = std::min(buffer_.Next(position, TextStep::Character), view.End());
    // Right to left, the next boundary lies left of the character's start.
    return QRectF(left + view.X(position), line.y(), view.X(next) - view.X(position), line.height())
        .normalized()
        .toAlignedRect();
}

QRect LineEdit::CaretRect() const {
    const ScrollState state = Scrolled();
    const QRect line = LineRect();
    const auto shown = LayOut(state.first, state.offset + line.width());
    const qreal x = TextLeft(*shown, line, state) + shown->XOfIndex(CaretIndex(*shown));
    return QRectF(x, line.y(), 1, line.height()).toAlignedRect();
}

// Where the caret stands in a view's layout: inside the composition while there is one.
int LineEdit::CaretIndex(const View& view) const {
    return view.Index(buffer_.Cursor()) + (preedit_.isEmpty() ? 0 : preeditCursor_);
}

void LineEdit::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitStyleOption(panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &panel, this));
    scroll_ = Scrolled(); // a size or font change moves the view too
    const ScrollState& state = scroll_;
    const QRect line = LineRect();
    const auto shown = LayOut(state.first, state.offset + line.width());
    const View& view = *shown;
    const qreal x = TextLeft(view, line, state);
    const QPalette& colours = palette();
    QList<QTextLayout::FormatRange> formats;
    if (buffer_.HasSelection() && buffer_.SelectionEnd() > view.Begin() &&
        buffer_.SelectionStart() < view.End()) {
        QTextLayout::FormatRange selection;
        selection.start = view.Index(buffer_.SelectionStart());
        selection.length = view.Index(buffer_.SelectionEnd()) - selection.start;
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        formats.append(selection);
    }
    if (!preedit_.isEmpty() && buffer_.Cursor() >= view.Begin() && buffer_.Cursor() <= view.End()) {
        // The input method's own formats; the composition sits at the caret.
        const int start = view.Index(buffer_.Cursor());
        for (QTextLayout::FormatRange format : preeditFormats_) {
            format.start += start;
            formats.append(format);
        }
    }
    const QPointF origin(
        x, line.y() - (std::round(view.Layout().lineAt(0).ascent()) - fontMetrics().ascent()));
    painter.setPen(colours.color(QPalette::Text));
    view.Layout().draw(&painter, origin, formats, line);
    const bool caretHidden = !preedit_.isEmpty() && preeditCaretHidden_;
    const bool blinking = hasFocus() && caretShown_;
    if ((blinking || dropCaret_) && isEnabled() && !caretHidden) {
        view.Layout().drawCursor(&painter, origin, CaretIndex(view),
                                 style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

bool LineEdit::RunStandardKey(const QKeyEvent& event) {
    using Key = QKeySequence::StandardKey;
    struct Move {
        Key key;
        TextStep step;
        bool forward;
        bool select;
    };
    static constexpr Move Moves[] = {
        {Key::MoveToNextChar, TextStep::Character, true, false},
        {Key::MoveToPreviousChar, TextStep::Character, false, false},
        {Key::SelectNextChar, TextStep::Character, true, true},
        {Key::SelectPreviousChar, TextStep::Character, false, true},
        {Key::MoveToNextWord, TextStep::Word, true, false},
        {Key::MoveToPreviousWord, TextStep::Word, false, false},
        {Key::SelectNextWord, TextStep::Word, true, true},
        {Key::SelectPreviousWord, TextStep::Word, false, true},
        {Key::MoveToStartOfLine, TextStep::Line, false, false},
        {Key::MoveToStartOfBlock, TextStep::Line, false, false},
        {Key::MoveToStartOfDocument, TextStep::Line, false, false},
        {Key::MoveToEndOfLine, TextStep::Line, true, false},
        {Key::MoveToEndOfBlock, TextStep::Line, true, false},
        {Key::MoveToEndOfDocument, TextStep::Line, true, false},
        {Key::SelectStartOfLine, TextStep::Line, false, true},
        {Key::SelectStartOfBlock, TextStep::Line, false, true},
        {Key::SelectStartOfDocument, TextStep::Line, false, true},
        {Key::SelectEndOfLine, TextStep::Line, true, true},
        {Key::SelectEndOfBlock, TextStep::Line, true, true},
        {Key::SelectEndOfDocument, TextStep::Line, true, true},
    };
    for (const Move& move : Moves) {
        if (event.matches(move.key)) {
            // In a right-to-left paragraph the arrows step the other way through the text.
            const bool reversed = TextDirection() == Qt::RightToLeft && move.step != TextStep::Line;
            buffer_.Step(move.step, move.forward != reversed, move.select);
            return true;
        }
    }
    if (event.matches(Key::SelectAll)) {
        buffer_.SelectAll();
    } else if (event.matches(Key::Copy)) {
        Copy();
    } else {
        return RunEditingKey(event);
    }
    return true;
}

bool LineEdit::RunEditingKey(const QKeyEvent& event) {
    using Key = QKeySequence::StandardKey;
    if (event.matches(Key::Undo)) {
        buffer_.Undo();
    } else if (event.matches(Key::Redo)) {
        buffer_.Redo();
    } else if (event.matches(Key::Cut)) {
        Cut();
    } else if (event.matches(Key::Paste)) {
        Paste(PasteSource(event));
    } else if (event.matches(Key::DeleteStartOfWord)) {
        buffer_.DeleteBackward(TextStep::Word);
    } else if (event.matches(Key::DeleteEndOfWord)) {
        buffer_.DeleteForward(TextStep::Word);
    } else if (event.matches(Key::DeleteEndOfLine)) {
        CutRange(buffer_.Cursor(), buffer_.Text().size());
    } else if (event.matches(Key::DeleteCompleteLine)) {
        CutRange(0, buffer_.Text().size());
    } else if (event.matches(Key::Delete)) {
        buffer_.DeleteForward(TextStep::Character);
    } else if (event.key() == Qt::Key_Backspace &&
               (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        buffer_.DeleteBackward(TextStep::Character);
    } else if (IsTypedText(event)) {
        buffer_.Insert(event.text());
    } else {
        return false;
    }
    return true;
}

bool LineEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        key->setAccepted(IsEditingKey(*key));
        return true;
    }
    return QWidget::event(event);
}

// The keys Qt's line edit keeps from the window's shortcuts: its standard editing sequences,
// and unmodified keys that type or move.
bool LineEdit::IsEditingKey(const QKeyEvent& event) {
    using Key = QKeySequence::StandardKey;
    static constexpr Key Sequences[] = {
        Key::Copy,
        Key::Paste,
        Key::Cut,
        Key::Redo,
        Key::Undo,
        Key::MoveToNextWord,
        Key::MoveToPreviousWord,
        Key::MoveToEndOfLine,
        Key::MoveToStartOfDocument,
        Key::MoveToEndOfDocument,
        Key::SelectNextWord,
        Key::SelectPreviousWord,
        Key::SelectStartOfLine,
        Key::SelectEndOfLine,
        Key::SelectStartOfBlock,
        Key::SelectEndOfBlock,
        Key::SelectStartOfDocument,
        Key::SelectAll,
        Key::SelectEndOfDocument,
        Key::DeleteCompleteLine,
    };
    if (std::any_of(std::begin(Sequences), std::end(Sequences),
                    [&event](Key key) { return event.matches(key); })) {
        return true;
    }
    const auto modifiers = event.modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
        modifiers != Qt::KeypadModifier) {
        return false;
    }
    static constexpr int Moving[] = {Qt::Key_Delete,    Qt::Key_Home, Qt::Key_End,
                                     Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right};
    return event.key() < Qt::Key_Escape ||
           std::find(std::begin(Moving), std::end(Moving), event.key()) != std::end(Moving);
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Direction_L || event->key() == Qt::Key_Direction_R) {
        // The keys some keyboards send to set the paragraph's direction, as in Qt's line edit.
        direction_ = event->key() == Qt::Key_Direction_L ? Qt::LeftToRight : Qt::RightToLeft;
        event->accept();
        update();
        return;
    }
    const State before = Now();
    if (!RunStandardKey(*event)) {
        event->ignore(); // Enter, Escape, Tab and the like belong to the window
        return;
    }
    event->accept();
    CopyToSelection(); // a selection made by keys is offered as the mouse's is
    Changed(before);
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event) {
    const State before = Now();
    const bool input = !event->commitString().isEmpty() || event->replacementLength() > 0 ||
                       event->preeditString() != preedit_;
    if (input && buffer_.HasSelection()) {
        buffer_.DeleteBackward(TextStep::Character); // composing replaces the selection
    }
    if (event->replacementLength() > 0) {
        const qsizetype start = buffer_.Cursor() + event->replacementStart();
        buffer_.MoveCursor(start, false);
        buffer_.MoveCursor(start + event->replacementLength(), true);
    }
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        buffer_.Insert(event->commitString());
    }
    preedit_ = event->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditCaretHidden_ = false;
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
            preeditCaretHidden_ = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                preeditFormats_.append({attribute.start, attribute.length, format});
            }
        }
    }
    event->accept();
    Changed(before);
}

// Asks the input method to commit its composition where it was typed; true when one was
// running. An input method that does not answer loses it, as in Qt's line edit.
bool LineEdit::CommitComposition() {
    if (preedit_.isEmpty()) {
        return false;
    }
    QGuiApplication::inputMethod()->commit();
    DropComposition();
    return true;
}

// How far the input method's caret stands into its composition.
qreal LineEdit::ComposedWidth() const {
    return preedit_.isEmpty()
               ? 0
               : QFontMetricsF(font()).horizontalAdvance(preedit_.left(preeditCursor_));
}

// Where in the running composition a point lies (0 to its length), or -1 outside it.
int LineEdit::CompositionOffsetAt(QPoint point) const {
    if (preedit_.isEmpty()) {
        return -1;
    }
    const ScrollState state = Scrolled();
    const QRect line = LineRect();
    const auto shown = LayOut(state.first, state.offset + line.width());
    const View& view = *shown;
    if (buffer_.Cursor() < view.Begin() || buffer_.Cursor() > view.End()) {
        return -1;
    }
    const int index = view.Layout().lineAt(0).xToCursor(point.x() - TextLeft(view, line, state),
                                                        QTextLine::CursorBetweenCharacters);
    const int offset = index - view.Index(buffer_.Cursor());
    return offset >= 0 && offset <= preedit_.size() ? offset : -1;
}

// An on-screen keyboard comes up for a click, as the style asks: on a click into the focused
// box, or on any click.
void LineEdit::RequestInputPanel() {
    const bool causedFocus = std::exchange(clickCausedFocus_, false);
    if (!qApp->autoSipEnabled()) {
        return;
    }
    const auto behaviour = static_cast<QStyle::RequestSoftwareInputPanel>(
        style()->styleHint(QStyle::SH_RequestSoftwareInputPanel));
    if (!causedFocus || behaviour == QStyle::RSIP_OnMouseClick) {
        QGuiApplication::inputMethod()->show();
    }
}

void LineEdit::DropComposition() {
    preedit_.clear();
    preeditCursor_ = 0;
    preeditCaretHidden_ = false;
    preeditFormats_.clear();
    update();
}

QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QString& text = buffer_.Text();
    const qsizetype begin = std::max<qsizetype>(0, buffer_.Cursor() - SurroundingText);
    const qsizetype end = std::min(text.size(), buffer_.Cursor() + SurroundingText);
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return CaretRect();
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return static_cast<int>(buffer_.Cursor() - begin);
    case Qt::ImAnchorPosition:
        return static_cast<int>(std::clamp(buffer_.Anchor(), begin, end) - begin);
    case Qt::ImAbsolutePosition:
        return static_cast<int>(buffer_.Cursor());
    case Qt::ImSurroundingText:
        return text.mid(begin, end - begin);
    case Qt::ImTextBeforeCursor:
        return text.mid(begin, buffer_.Cursor() - begin);
    case Qt::ImTextAfterCursor:
        return text.mid(buffer_.Cursor(), end - buffer_.Cursor());
    case Qt::ImCurrentSelection:
        return buffer_.SelectedText();
    case Qt::ImReadOnly:
        return false;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void LineEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (CompositionOffsetAt(event->position().toPoint()) >= 0) {
        return; // the input method's, on release
    }
    // A click elsewhere leaves the composition where it was typed.
    CommitComposition();
    const State before = Now();
    const bool tripleClick =
        lastDoubleClick_ >= 0 &&
        event->timestamp() - static_cast<quint64>(lastDoubleClick_) <
            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
        (event->position().toPoint() - doubleClickAt_).manhattanLength() <
            QGuiApplication::styleHints()->startDragDistance();
    if (tripleClick) {
        buffer_.SelectAll();
    } else {
        buffer_.MoveCursor(PositionAt(event->position().toPoint()),
                           event->modifiers().testFlag(Qt::ShiftModifier));
        selecting_ = true;
    }
    lastDoubleClick_ = -1;
    Changed(before);
}

void LineEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !event->buttons().testFlag(Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const State before = Now();
    buffer_.MoveCursor(PositionAt(event->position().toPoint()), true);
    Changed(before);
}

void LineEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const int offset = CompositionOffsetAt(event->position().toPoint()); offset >= 0) {
            QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, offset);
            return;
        }
        selecting_ = false;
        CopyToSelection();
        RequestInputPanel();
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection() &&
               rect().contains(event->position().toPoint())) {
        const State before = Now();
        buffer_.MoveCursor(PositionAt(event->position().toPoint()), false);
        Paste(QClipboard::Selection);
        Changed(before);
    } else {
        QWidget::mouseReleaseEvent(event);
    }
}

void LineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const State before = Now();
    buffer_.SelectWordAt(PositionAt(event->position().toPoint()));
    lastDoubleClick_ = static_cast<qint64>(event->timestamp());
    doubleClickAt_ = event->position().toPoint();
    selecting_ = false;
    CopyToSelection();
    Changed(before);
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(StandardContextMenu());
    menu->exec(event->globalPos());
}

// Named and with icons as Qt's line edit has them, so styles, themes and tests find them alike.
QMenu* LineEdit::StandardContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const auto add = [&](const char* name, const char* icon, const char* label,
                         QKeySequence::StandardKey key, bool enabled, auto action) {
        QAction* item = menu->addAction(QCoreApplication::translate("QLineEdit", label));
        item->setObjectName(QString::fromLatin1(name));
        const QIcon themed = QIcon::fromTheme(QString::fromLatin1(icon));
        if (!themed.isNull()) {
            item->setIcon(themed);
        }
        item->setShortcut(key);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, this, [this, action] {
            const State before = Now();
            action();
            Changed(before);
        });
    };
    const bool selected = buffer_.HasSelection();
    const bool pasteable = !QGuiApplication::clipboard()->text().isEmpty();
    add("edit-undo", "edit-undo", "&Undo", QKeySequence::Undo, buffer_.CanUndo(),
        [this] { buffer_.Undo(); });
    add("edit-redo", "edit-redo", "&Redo", QKeySequence::Redo, buffer_.CanRedo(),
        [this] { buffer_.Redo(); });
    menu->addSeparator();
    add("edit-cut", "edit-cut", "Cu&t", QKeySequence::Cut, selected, [this] { Cut(); });
    add("edit-copy", "edit-copy", "&Copy", QKeySequence::Copy, selected, [this] { Copy(); });
    add("edit-paste", "edit-paste", "&Paste", QKeySequence::Paste, pasteable,
        [this] { Paste(QClipboard::Clipboard); });
    add("delete", "edit-delete", "Delete", QKeySequence::UnknownKey, selected,
        [this] { buffer_.DeleteBackward(TextStep::Character); });
    menu->addSeparator();
    add("select-all", "edit-select-all", "Select All", QKeySequence::SelectAll,
        buffer_.SelectionEnd() - buffer_.SelectionStart() < buffer_.Text().size(),
        [this] { buffer_.SelectAll(); });
    return menu;
}

void LineEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    }
}

// Text dragged over the box shows where it would land: the caret moves there and shows, focused
// or not, as in Qt's line edit.
void LineEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const State before = Now();
    buffer_.MoveCursor(PositionAt(event->position().toPoint()), false);
    dropCaret_ = true;
    Changed(before);
}

void LineEdit::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    dropCaret_ = false;
    update();
}

void LineEdit::dropEvent(QDropEvent* event) {
    dropCaret_ = false;
    const State before = Now();
    buffer_.MoveCursor(PositionAt(event->position().toPoint()), false);
    buffer_.Separate();
    buffer_.Insert(event->mimeData()->text());
    buffer_.Separate();
    event->acceptProposedAction();
    Changed(before);
}

void LineEdit::Copy() const {
    if (buffer_.HasSelection()) {
        QGuiApplication::clipboard()->setText(buffer_.SelectedText(), QClipboard::Clipboard);
    }
}

void LineEdit::Cut() {
    if (buffer_.HasSelection()) {
        Copy();
        buffer_.DeleteBackward(TextStep::Character);
    }
}

// Deleting to the end of the line, or the whole line, copies what it deletes (X11's Ctrl+K and
// Ctrl+U): the deleted text can be pasted back elsewhere.
void LineEdit::CutRange(qsizetype start, qsizetype end) {
    buffer_.MoveCursor(start, false);
    buffer_.MoveCursor(end, true);
    if (buffer_.HasSelection()) {
        Copy();
        buffer_.DeleteForward(TextStep::Character);
    }
}

void LineEdit::Paste(int mode) {
    const QString text = QGuiApplication::clipboard()->text(static_cast<QClipboard::Mode>(mode));
    if (!text.isEmpty() || buffer_.HasSelection()) {
        buffer_.Separate();
        buffer_.Insert(text);
        buffer_.Separate();
    }
}

void LineEdit::CopyToSelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (buffer_.HasSelection() && clipboard->supportsSelection()) {
        clipboard->setText(buffer_.SelectedText(), QClipboard::Selection);
    }
}

void LineEdit::focusInEvent(QFocusEvent* event) {
    const State before = Now();
    const Qt::FocusReason reason = event->reason();
    clickCausedFocus_ = reason == Qt::MouseFocusReason;
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !buffer_.HasSelection()) {
        buffer_.SelectAll(); // a count typed next replaces the old one
    }
    QWidget::focusInEvent(event);
    Changed(before);
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        const State before = Now();
        buffer_.MoveCursor(buffer_.Cursor(), false);
        Changed(before);
    }
    blink_.stop();
    caretShown_ = false;
    QWidget::focusOutEvent(event);
    update();
}

void LineEdit::RestartBlink() {
    blink_.stop();
    caretShown_ = hasFocus();
    const int period = QGuiApplication::styleHints()->cursorFlashTime() / 2;
    if (caretShown_ && period > 0) {
        blink_.start(period, this);
    }
}

void LineEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        update();
        return;
    }
    QWidget::timerEvent(event);
}

} // namespace quendal
