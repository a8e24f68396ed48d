#include "platform/widgets/qt/LineEdit.h"

#include "platform/widgets/qt/LineEditAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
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
#include <algorithm>
#include <memory>
#include <utility>

namespace quendal::qt {

namespace {

// The room between the contents rectangle and the text, as Qt 6.4's line edit leaves it.
constexpr int HorizontalMargin = 2;
constexpr int VerticalMargin = 1;
// Qt 6.4's line edit asks for room for this many "x" and for a small icon's height.
constexpr int HintCharacters = 17;
constexpr int HintLeastHeight = 14;
// Text an input method sees around the caret: enough for any composition, and a fixed cost.
constexpr qsizetype SurroundingText = 512;

// A single-line box keeps the first line of a pasted or dropped text, as the Windows
// program's edit control does (Qt 6.4's line edit keeps the line breaks): a count copied
// from a terminal or a spreadsheet cell ends in one.
QString FirstLine(const QString& text) {
    const auto lineBreak =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    return text.left(lineBreak - text.cbegin());
}

QClipboard::Mode ModeOf(PasteSource source) {
    return source == PasteSource::PrimarySelection ? QClipboard::Selection : QClipboard::Clipboard;
}

} // namespace

// One edit or move of the box: when it ends, assistive technology, the input method, the view
// and the painter are told what it changed.
class LineEdit::EditScope {
public:
    explicit EditScope(LineEdit& box) : box_(box), before_(box.Now()) {}
    ~EditScope() { box_.Changed(before_); }
    EditScope(const EditScope&) = delete;
    EditScope& operator=(const EditScope&) = delete;

private:
    LineEdit& box_;
    State before_;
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
    composition_.Reset(); // a new text abandons the composition: the input method starts afresh
    const QString old = buffer_.Text();
    buffer_.SetText(text);
    view_.Reset();
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, old, text);
        QAccessible::updateAccessibility(&event);
    }
    RestartBlink();
    update();
}

void LineEdit::Select(qsizetype start, qsizetype end) {
    const EditScope scope(*this);
    buffer_.MoveCursor(start, false);
    buffer_.MoveCursor(end, true);
}

void LineEdit::ReplaceRange(qsizetype start, qsizetype end, const QString& text) {
    const EditScope scope(*this);
    buffer_.MoveCursor(start, false);
    buffer_.MoveCursor(end, true);
    InsertOneStep(text);
}

void LineEdit::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

void LineEdit::Changed(State before) {
    const std::vector<EditBuffer::Change> changes = buffer_.TakeChanges();
    if (QAccessible::isActive()) {
        Announce(changes, before);
    }
    view_.Follow(Geometry()); // the view follows each edit and move
    RestartBlink();
    updateMicroFocus();
    update();
}

// Tells assistive technology what an edit or a move changed.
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

LineGeometry LineEdit::Geometry() const {
    return {font(), LineRect(), layoutDirection(), alignment_};
}

qsizetype LineEdit::FirstVisible() const {
    return view_.FirstVisible(Geometry());
}

qsizetype LineEdit::PositionAt(QPoint point) const {
    return view_.PositionAt(Geometry(), point);
}

QRect LineEdit::CharacterRect(qsizetype position) const {
    return view_.CharacterRect(Geometry(), position);
}

QRect LineEdit::CaretRect() const {
    return view_.CaretRect(Geometry());
}

QRect LineEdit::LineRect() const {
    QStyleOptionFrame panel;
    InitStyleOption(panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int height = fontMetrics().height();
    const int top = contents.y() + (contents.height() - height + 1) / 2;
    return {contents.x() + HorizontalMargin, top, contents.width() - 2 * HorizontalMargin, height};
}

// The sizes are asked of the style as Qt 6.4's line edit asks, so both sit alike in a layout.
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

void LineEdit::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitStyleOption(panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &panel, this));
    const bool blinking = hasFocus() && caretShown_;
    const bool caret = (blinking || dropCaret_) && isEnabled() && !composition_.CaretHidden();
    view_.Draw(painter, Geometry(), palette(),
               caret ? style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this) : 0);
}

void LineEdit::Run(const QKeyEvent& event, const EditCommand& command) {
    using Kind = EditCommand::Kind;
    switch (command.kind) {
    case Kind::Step: {
        // In a right-to-left paragraph the arrows step the other way through the text.
        const bool reversed =
            command.step != TextStep::Line && view_.TextDirection() == Qt::RightToLeft;
        buffer_.Step(command.step, command.forward != reversed, command.select);
        break;
    }
    case Kind::SelectAll:
        buffer_.SelectAll();
        break;
    case Kind::Copy:
        Copy();
        break;
    case Kind::Undo:
        buffer_.Undo();
        break;
    case Kind::Redo:
        buffer_.Redo();
        break;
    case Kind::Cut:
        Cut();
        break;
    case Kind::Paste:
        Paste(command.source);
        break;
    case Kind::DeleteBackward:
        buffer_.DeleteBackward(command.step);
        break;
    case Kind::DeleteForward:
        buffer_.DeleteForward(command.step);
        break;
    case Kind::CutToEnd:
        CutRange(buffer_.Cursor(), buffer_.Text().size());
        break;
    case Kind::CutAll:
        CutRange(0, buffer_.Text().size());
        break;
    case Kind::Type:
        buffer_.Insert(event.text());
        break;
    case Kind::None:
        break;
    }
}

bool LineEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        key->setAccepted(KeptFromShortcuts(*key));
        return true;
    }
    return QWidget::event(event);
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Direction_L || event->key() == Qt::Key_Direction_R) {
        // The keys some keyboards send to set the paragraph's direction, as in Qt 6.4's line
        // edit.
        view_.SetDirection(event->key() == Qt::Key_Direction_L ? Qt::LeftToRight : Qt::RightToLeft);
        event->accept();
        update();
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // Shift+F10 opens the context menu at the caret, as the Menu key does (X11 sends that
        // one as a context menu event of its own) and as the Windows program's box does.
        OpenContextMenu();
        event->accept();
        return;
    }
    const EditCommand command = CommandFor(*event);
    if (command.kind == EditCommand::Kind::None) {
        event->ignore(); // Enter, Escape, Tab and the like belong to the window
        return;
    }
    const EditScope scope(*this);
    Run(*event, command);
    event->accept();
    CopyToSelection(); // a selection made by keys is offered as the mouse's is
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event) {
    const EditScope scope(*this);
    const bool input = !event->commitString().isEmpty() || event->replacementLength() > 0 ||
                       event->preeditString() != composition_.Text();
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
    composition_.Take(*event);
    event->accept();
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

void LineEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    if (view_.CompositionOffsetAt(Geometry(), point) >= 0) {
        return; // the input method's, on release
    }
    // A click elsewhere leaves the composition where it was typed.
    composition_.Commit();
    const EditScope scope(*this);
    const bool tripleClick =
        lastDoubleClick_ >= 0 &&
        event->timestamp() - static_cast<quint64>(lastDoubleClick_) <
            static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
        (point - doubleClickAt_).manhattanLength() <
            QGuiApplication::styleHints()->startDragDistance();
    if (tripleClick) {
        buffer_.SelectAll();
    } else {
        buffer_.MoveCursor(PositionAt(point), event->modifiers().testFlag(Qt::ShiftModifier));
        selecting_ = true;
    }
    lastDoubleClick_ = -1;
}

void LineEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !event->buttons().testFlag(Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const EditScope scope(*this);
    buffer_.MoveCursor(PositionAt(event->position().toPoint()), true);
}

void LineEdit::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (const int offset = view_.CompositionOffsetAt(Geometry(), point); offset >= 0) {
            QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, offset);
            return;
        }
        selecting_ = false;
        CopyToSelection();
        RequestInputPanel();
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection() && rect().contains(point)) {
        const EditScope scope(*this);
        buffer_.MoveCursor(PositionAt(point), false);
        Paste(PasteSource::PrimarySelection);
    } else {
        QWidget::mouseReleaseEvent(event);
    }
}

void LineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const EditScope scope(*this);
    buffer_.SelectWordAt(PositionAt(event->position().toPoint()));
    lastDoubleClick_ = static_cast<qint64>(event->timestamp());
    doubleClickAt_ = event->position().toPoint();
    selecting_ = false;
    CopyToSelection();
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    const std::unique_ptr<QMenu> menu(StandardContextMenu());
    menu->exec(event->globalPos());
}

// Sent as an event, as the Menu key's is, so that whoever filters the box's context menu
// events sees this one too.
void LineEdit::OpenContextMenu() {
    const QPoint at = CaretRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
    QCoreApplication::sendEvent(this, &event);
}

// Named and with icons as Qt 6.4's line edit has them, so that styles and icon themes treat
// the box's menu as they treat Qt's own.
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
            const EditScope scope(*this);
            action();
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
        [this] { Paste(PasteSource::Clipboard); });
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
// or not, as in Qt 6.4's line edit.
void LineEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    const EditScope scope(*this);
    buffer_.MoveCursor(PositionAt(event->position().toPoint()), false);
    dropCaret_ = true;
}

void LineEdit::dragLeaveEvent(QDragLeaveEvent* /*event*/) {
    dropCaret_ = false;
    update();
}

void LineEdit::dropEvent(QDropEvent* event) {
    dropCaret_ = false;
    const EditScope scope(*this);
    buffer_.MoveCursor(PositionAt(event->position().toPoint()), false);
    InsertOneStep(FirstLine(event->mimeData()->text()));
    event->acceptProposedAction();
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

void LineEdit::Paste(PasteSource source) {
    const QString text = FirstLine(QGuiApplication::clipboard()->text(ModeOf(source)));
    if (!text.isEmpty() || buffer_.HasSelection()) {
        InsertOneStep(text);
    }
}

// A paste, a drop or assistive technology's replacement is an undo step of its own.
void LineEdit::InsertOneStep(const QString& text) {
    buffer_.Separate();
    buffer_.Insert(text);
    buffer_.Separate();
}

void LineEdit::CopyToSelection() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (buffer_.HasSelection() && clipboard->supportsSelection()) {
        clipboard->setText(buffer_.SelectedText(), QClipboard::Selection);
    }
}

void LineEdit::focusInEvent(QFocusEvent* event) {
    const EditScope scope(*this);
    const Qt::FocusReason reason = event->reason();
    clickCausedFocus_ = reason == Qt::MouseFocusReason;
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !buffer_.HasSelection()) {
        buffer_.SelectAll(); // a count typed next replaces the old one
    }
    QWidget::focusInEvent(event);
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        const EditScope scope(*this);
        buffer_.MoveCursor(buffer_.Cursor(), false);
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

} // namespace quendal::qt
