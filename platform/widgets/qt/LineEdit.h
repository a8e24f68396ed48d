#pragma once
// The edit box of the Qt backend: a single-line editor that lays out and paints only the
// part of its text in view. Its editing, keys, menu and sizes follow Qt 6.4's QLineEdit
// (6.4.2, as Debian 12 ships it), which the differential test compares it with. That line
// edit shapes the whole text on every change and keeps one undo record per character, which
// made a pasted million digits take a large part of a second and tens of MiB (measured in
// docs/performance.md). A repaint or a click costs what the view shows, a caret move what it
// walks over; an edit costs what it changes plus the move of the text after it (EditBuffer),
// and the paragraph's direction a scan once per change (LineView::TextDirection).

#include "platform/widgets/qt/Composition.h"
#include "platform/widgets/qt/EditBuffer.h"
#include "platform/widgets/qt/EditKeys.h"
#include "platform/widgets/qt/LineView.h"

#include <QBasicTimer>
#include <QWidget>

class QMenu;
class QStyleOptionFrame;

namespace quendal::qt {

/** @brief A single-line text editor widget for texts of any length. */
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
    /** @brief Replaces the text from start to end, as assistive technology does. */
    void ReplaceRange(qsizetype start, qsizetype end, const QString& text);

    /** @brief How the text sits in the box when it all fits. */
    void SetAlignment(Qt::Alignment alignment);
    /** @brief The horizontal alignment. */
    [[nodiscard]] Qt::Alignment Alignment() const { return alignment_; }

    /** @brief The size Qt 6.4's line edit asks for: room for some 17 characters. */
    [[nodiscard]] QSize sizeHint() const override;
    /** @brief The least size Qt 6.4's line edit asks for: room for one character. */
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
    class EditScope;
    struct State {
        qsizetype cursor;
        qsizetype anchor;
    };

    [[nodiscard]] State Now() const { return {buffer_.Cursor(), buffer_.Anchor()}; }
    void Changed(State before);
    void Announce(const std::vector<EditBuffer::Change>& changes, State before);
    void Run(const QKeyEvent& event, const EditCommand& command);
    void Copy() const;
    void Cut();
    void CutRange(qsizetype start, qsizetype end);
    void Paste(PasteSource source);
    void InsertOneStep(const QString& text);
    void CopyToSelection() const;
    void OpenContextMenu();
    void RestartBlink();
    void RequestInputPanel();

    [[nodiscard]] LineGeometry Geometry() const;
    void InitStyleOption(QStyleOptionFrame& option) const;
    [[nodiscard]] QSize SizeFromContents(QSize contents) const;
    [[nodiscard]] QRect LineRect() const;

    EditBuffer buffer_;
    Composition composition_; // an input method's text being composed at the caret
    LineView view_{buffer_, composition_};
    Qt::Alignment alignment_ = Qt::AlignLeft;
    bool caretShown_ = false;
    bool selecting_ = false; // the left button is held after a press in the text
    bool clickCausedFocus_ = false;
    bool dropCaret_ = false; // text is dragged over the box
    QBasicTimer blink_;
    qint64 lastDoubleClick_ = -1;
    QPoint doubleClickAt_;
};

} // namespace quendal::qt
