#include "platform/widgets/qt/EditKeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <iterator>

namespace quendal::qt {

namespace {

using Key = QKeySequence::StandardKey;
using Kind = EditCommand::Kind;

// A standard key sequence, what it does and whether the box keeps it from the window's
// shortcuts. The first row that matches a key wins. The kept ones are those Qt 6.4's line
// edit keeps (the differential test compares them); of the others, the unmodified or shifted
// keys (the arrows, Home, End, Delete) are kept as plain keys (see KeptAsPlainKey), while
// Ctrl+Backspace, Ctrl+Delete and Ctrl+K give way to a window's shortcut, as in Qt.
struct KeyRow {
    Key key;
    EditCommand command;
    bool kept;
};

constexpr EditCommand Step(TextStep step, bool forward, bool select) {
    return {Kind::Step, step, forward, select};
}

constexpr EditCommand Do(Kind kind, TextStep step = TextStep::Character) {
    return {kind, step};
}

constexpr KeyRow Keys[] = {
    {Key::MoveToNextChar, Step(TextStep::Character, true, false), false},
    {Key::MoveToPreviousChar, Step(TextStep::Character, false, false), false},
    {Key::SelectNextChar, Step(TextStep::Character, true, true), false},
    {Key::SelectPreviousChar, Step(TextStep::Character, false, true), false},
    {Key::MoveToNextWord, Step(TextStep::Word, true, false), true},
    {Key::MoveToPreviousWord, Step(TextStep::Word, false, false), true},
    {Key::SelectNextWord, Step(TextStep::Word, true, true), true},
    {Key::SelectPreviousWord, Step(TextStep::Word, false, true), true},
    {Key::MoveToStartOfLine, Step(TextStep::Line, false, false), false},
    {Key::MoveToStartOfBlock, Step(TextStep::Line, false, false), false},
    {Key::MoveToStartOfDocument, Step(TextStep::Line, false, false), true},
    {Key::MoveToEndOfLine, Step(TextStep::Line, true, false), true},
    {Key::MoveToEndOfBlock, Step(TextStep::Line, true, false), false},
    {Key::MoveToEndOfDocument, Step(TextStep::Line, true, false), true},
    {Key::SelectStartOfLine, Step(TextStep::Line, false, true), true},
    {Key::SelectStartOfBlock, Step(TextStep::Line, false, true), true},
    {Key::SelectStartOfDocument, Step(TextStep::Line, false, true), true},
    {Key::SelectEndOfLine, Step(TextStep::Line, true, true), true},
    {Key::SelectEndOfBlock, Step(TextStep::Line, true, true), true},
    {Key::SelectEndOfDocument, Step(TextStep::Line, true, true), true},
    {Key::SelectAll, Do(Kind::SelectAll), true},
    {Key::Copy, Do(Kind::Copy), true},
    {Key::Undo, Do(Kind::Undo), true},
    {Key::Redo, Do(Kind::Redo), true},
    {Key::Cut, Do(Kind::Cut), true},
    {Key::Paste, Do(Kind::Paste), true},
    {Key::DeleteStartOfWord, Do(Kind::DeleteBackward, TextStep::Word), false},
    {Key::DeleteEndOfWord, Do(Kind::DeleteForward, TextStep::Word), false},
    {Key::DeleteEndOfLine, Do(Kind::CutToEnd), false},
    {Key::DeleteCompleteLine, Do(Kind::CutAll), true},
    {Key::Delete, Do(Kind::DeleteForward), false},
};

const KeyRow* RowFor(const QKeyEvent& event) {
    const auto row = std::find_if(std::begin(Keys), std::end(Keys),
                                  [&event](const KeyRow& r) { return event.matches(r.key); });
    return row == std::end(Keys) ? nullptr : row;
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

bool IsBackspace(const QKeyEvent& event) {
    return event.key() == Qt::Key_Backspace &&
           (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
}

// Where a paste key takes its text from: X11's Ctrl+Shift+Insert pastes the primary selection.
PasteSource SourceOf(const QKeyEvent& event) {
    const bool primary = event.key() == Qt::Key_Insert &&
                         event.modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return primary ? PasteSource::PrimarySelection : PasteSource::Clipboard;
}

// Unmodified (or shifted) keys that type or move are kept whatever sequence they make.
bool KeptAsPlainKey(const QKeyEvent& event) {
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

} // namespace

EditCommand CommandFor(const QKeyEvent& event) {
    if (const KeyRow* row = RowFor(event)) {
        EditCommand command = row->command;
        if (command.kind == Kind::Paste) {
            command.source = SourceOf(event);
        }
        return command;
    }
    if (IsBackspace(event)) {
        return Do(Kind::DeleteBackward);
    }
    return IsTypedText(event) ? Do(Kind::Type) : EditCommand{};
}

bool KeptFromShortcuts(const QKeyEvent& event) {
    const auto kept = [&event](const KeyRow& row) { return row.kept && event.matches(row.key); };
    return std::any_of(std::begin(Keys), std::end(Keys), kept) || KeptAsPlainKey(event);
}

} // namespace quendal::qt
