#pragma once
// The edit box of the Qt backend: a single-line editor that lays out and paints
// only the part of its text in view. Qt's own line edit shapes the whole text
// on every change and keeps one undo record per character, so a million
// pasted characters cost it seconds and a hundred megabytes; here they cost
// what the view shows and one record per edit.

#include "platform/widgets/qt/EditBuffer.h"

#include <QBasicTimer>
#include <QFont>
#include <QTextLayout>
#include <QWidget>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

class QMenu;
class QStyleOptionFrame;
class QTextLayout;

namespace quendal {

/** @brief A single-line text editor widget whose costs do not grow with the text's length. */
class LineEdit final : public QWidget {
public:
    /** @brief An empty, enabled, bordered edit box. */
    explicit LineEdit(QWidget* parent);
    ~LineEdit() override;
    LineEdit(const LineEdit&) = delete;
    LineEdit& operator=(const LineEdit&) = delete;

    /** @brief The whole text. */
    [[nodiscard]] const QString& Text() const { return buffer_.Text(); }
    /** @brief Replaces the text (caret at its end, undo history cleared). */
    void SetText(const QString& text);
    /** @brief The text, caret and selection with their undo history. */
    [[nodiscard]] const EditBuffer& Buffer() const { return buffer_; }

    /** @brief Selects from start to end (the caret at end), as assistive technology asks. */
    void Select(qsizetype start, qsizetype end);
    /** @brief Replaces the text from start to end, as assistive technology or a drop does. */
    void ReplaceRange(qsizetype start, qsizetype end, const QString& text);

    /** @brief How the text sits in the box when it all fits. */
    void SetAlignment(Qt::Alignment alignment);
    /** @brief The horizontal alignment. */
    [[nodiscard]] Qt::Alignment Alignment() const { return alignment_; }

    /** @brief The size Qt's line edit asks for: room for some 17 characters. */
    [[nodiscard]] QSize sizeHint() const override;
    /** @brief The least size Qt's line edit asks for: room for one character. */
    [[nodiscard]] QSize minimumSizeHint() const override;

    /** @brief A new context menu of the editing actions, owned by the box until deleted. */
    [[nodiscard]] QMenu* StandardContextMenu();

    /** @brief The text position nearest to a point of the widget. */
    [[nodiscard]] qsizetype PositionAt(QPoint point) const;
    /** @brief The box of the character at a position, in the widget (empty when out of view). */
    [[nodiscard]] QRect CharacterRect(qsizetype position) const;
    /** @brief The text position at the view's left edge (0 unless the text is scrolled). */
    [[nodiscard]] qsizetype FirstVisible() const;
    /** @brief The caret's rectangle in the widget. */
    [[nodiscard]] QRect CaretRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    class View;
    // What a laid-out slice depends on: a repaint of an unchanged box reuses its layouts.
    struct ViewKey {
        qsizetype begin;
        qreal width;
        quint64 revision;
        qsizetype composingAt;
        QString preedit;
        QFont font;
        Qt::LayoutDirection direction;
        bool operator==(const ViewKey&) const = default;
    };
    struct State {
        qsizetype cursor;
        qsizetype anchor;
    };
    // Where the view stands: the first text position laid out for it, how far its left edge
    // lies right of that position, and whether the whole text is in view and aligned.
    struct ScrollState {
        qsizetype first = 0;
        qreal offset = 0;
        bool fits = true;
    };

    [[nodiscard]] State Now() const { return {buffer_.Cursor(), buffer_.Anchor()}; }
    void Changed(State before);
    void Announce(const std::vector<EditBuffer::Change>& changes, State before);
    [[nodiscard]] static bool IsEditingKey(const QKeyEvent& event);
    bool RunStandardKey(const QKeyEvent& event);
    bool RunEditingKey(const QKeyEvent& event);
    void Copy() const;
    void Cut();
    void CutRange(qsizetype start, qsizetype end);
    void Paste(int mode);
    void CopyToSelection() const;
    void RestartBlink();
    bool CommitComposition();
    void DropComposition();
    [[nodiscard]] int CompositionOffsetAt(QPoint point) const;
    [[nodiscard]] qreal ComposedWidth() const;
    void RequestInputPanel();

    void InitStyleOption(QStyleOptionFrame& option) const;
    [[nodiscard]] QSize SizeFromContents(QSize contents) const;
    [[nodiscard]] QRect LineRect() const;
    [[nodiscard]] qsizetype CharactersFor(qreal width) const;
    [[nodiscard]] qsizetype MostCharactersFor(qreal width) const; // a slice's bound
    [[nodiscard]] qreal WidthUpTo(qsizetype begin, qsizetype end, qreal limit) const;
    [[nodiscard]] std::shared_ptr<const View> LayOut(qsizetype begin, qreal width) const;
    void PlaceAt(ScrollState& state, qsizetype position, qreal x) const;
    [[nodiscard]] qreal TextLeft(const View& view, const QRect& line,
                                 const ScrollState& state) const;
    [[nodiscard]] int CaretIndex(const View& view) const;
    [[nodiscard]] ScrollState Scrolled() const; // where the view is to stand now
    void Scroll(ScrollState& state) const;
    void ScrollWhole(ScrollState& state) const;
    [[nodiscard]] Qt::LayoutDirection TextDirection() const;
    [[nodiscard]] Qt::LayoutDirection LaidOutDirection() const;
    [[nodiscard]] bool LaidOutWhole() const;

    EditBuffer buffer_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    Qt::LayoutDirection direction_ = Qt::LayoutDirectionAuto; // as the direction keys set it
    mutable std::pair<quint64, Qt::LayoutDirection> textDirection_{~quint64{0}, Qt::LeftToRight};
    ScrollState scroll_; // where the view stood after the last change or paint
    QString preedit_;    // an input method's text being composed at the caret
    int preeditCursor_ = 0;
    bool preeditCaretHidden_ = false;                // the input method hides the caret
    QList<QTextLayout::FormatRange> preeditFormats_; // its formats, from the composition's start
    bool caretShown_ = false;
    bool selecting_ = false; // the left button is held after a press in the text
    bool clickCausedFocus_ = false;
    bool dropCaret_ = false; // text is dragged over the box
    mutable std::deque<std::pair<ViewKey, std::shared_ptr<const View>>> views_;
    QBasicTimer blink_;
    qint64 lastDoubleClick_ = -1;
    QPoint doubleClickAt_;
};

} // namespace quendal
