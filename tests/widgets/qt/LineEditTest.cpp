// The Qt backend's edit box as a user drives it (keys, the clipboard, focus,
// an input method, the mouse), how it keeps a long text's caret in view, and
// what assistive technology reads and edits through it.

#include "platform/widgets/qt/LineEdit.h"

#include "platform/widgets/Controls.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/qt/Native.h"
#include "tests/widgets/qt/TestStrings.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextCharFormat>
#include <QtTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace quendal;
using namespace quendal::qt;
using quendal::test::Q;
using quendal::test::S;

namespace {

// A text of a million characters whose every stretch differs from its neighbours.
QString MillionCharacters() {
    // Builds "0 1 2 3 ..." as a run of counting numbers, each followed by a space. Lengths add up
    // to 588,890 for the numbers below 100,000; the six-digit ones then add seven characters
    // apiece until the loop sees a million.
    QString text;
    // The size is tested before a number is appended, so the text could pass the million by at
    // most one number and its space. The 100 spare characters cover that without a reallocation.
    text.reserve(1'000'100);
    for (int i = 0; text.size() < 1'000'000; ++i) {
        text += QString::number(i) + u' ';
    }
    return text;
}

// The window around the edit box: it records the keys the box leaves to it.
class KeyWindow final : public QWidget {
public:
    // Presses in order of arrival. A test that compares the list clears it first, because the
    // window outlives a single row of a table.
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Qt hands a key press on to the parent widget when the focused child ignores it, so an
        // entry here means the box declined the key. Accepting it ends the propagation at this
        // window.
        keys.push_back(event->key());
        event->accept();
    }
};

// The fixture shows a real window with the box and a second focusable widget below it, since
// focus, Tab and key delivery depend on an active window. Tests drive the box with QTest events or
// direct calls, then read the outcome from its text, its EditBuffer and its geometry queries.
class LineEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(320, 80);
        // The window is the Qt parent of both widgets and deletes them when it is destroyed with
        // the fixture, so neither pointer is deleted here.
        edit_ = new LineEdit(&window_);
        edit_->setGeometry(10, 10, 200, 24);
        other_ = new QWidget(&window_);
        // A plain QWidget takes no focus by default. StrongFocus lets it take focus by Tab as well
        // as by click, which the Tab tests need at both ends of the focus chain.
        other_->setFocusPolicy(Qt::StrongFocus);
        other_->setGeometry(10, 44, 60, 24);
        window_.show();
        window_.activateWindow();
        // hasFocus() is true only in the active window, so focus checks would fail at random
        // without this wait. A failed assertion in SetUp keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        // The test starts with the focus outside the box, so a later setFocus on the box is a real
        // change and delivers a focus-in event.
        other_->setFocus(Qt::OtherFocusReason);
    }

    // The box with a text, focused, anchor and caret placed.
    void Hold(const QString& text, qsizetype anchor, qsizetype cursor) {
        // The order matters: SetText moves the caret to the end, and the focus could change the
        // selection, so Select comes last. OtherFocusReason is the reason that does not select the
        // text. An anchor greater than the cursor makes a backward selection, with the caret at
        // its start.
        edit_->SetText(text);
        edit_->setFocus(Qt::OtherFocusReason);
        edit_->Select(anchor, cursor);
    }

    // The key combination comes from the platform's own binding for the standard action, so tests
    // of copy, undo and the like do not spell out Ctrl+C or Ctrl+Z.
    void Press(QKeySequence::StandardKey key) { QTest::keySequence(edit_, QKeySequence(key)); }

    // Anchor and cursor in the buffer are offsets in UTF-16 units, not in visible characters: an
    // emoji beyond the BMP moves them by two.
    [[nodiscard]] const EditBuffer& Buffer() const { return edit_->Buffer(); }

    // The call goes through the QWidget base, where inputMethodQuery is public. The function is
    // virtual, so the box's own answer is still the one returned.
    [[nodiscard]] QVariant Query(Qt::InputMethodQuery query) const {
        return static_cast<QWidget*>(edit_)->inputMethodQuery(query);
    }

    // The vertical middle of the text line.
    [[nodiscard]] int MiddleY() const { return edit_->height() / 2; }

    KeyWindow window_;
    LineEdit* edit_ = nullptr;
    QWidget* other_ = nullptr;
};

// --- Keys ---

struct KeyCase {
    const char* name;
    const char16_t* text;
    // Offsets in UTF-16 units into the starting text. An anchor of 3 with a cursor of 1 is a
    // selection of characters 1 and 2 made backwards.
    qsizetype anchor;
    qsizetype cursor;
    const char* typed; // typed first, then the keys
    // Up to three keys, pressed in order. Slots a row leaves out are default QKeyCombinations,
    // whose key is Key_unknown, and the test skips them.
    QKeyCombination keys[3];
    const char16_t* result;
    qsizetype resultAnchor;
    qsizetype resultCursor;
};

// Joined to a key with |, these give a QKeyCombination, so a table row can write Shift |
// Qt::Key_Left in one slot.
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;

// Deletion works on whole characters as a reader sees them. In "a" plus an emoji the caret at 3
// goes back to 1, because the emoji is a surrogate pair; in "e" plus U+0301 one Delete removes
// both units. Word moves stop at word starts: from 0 in "one two", Ctrl+Right passes the space and
// lands on 4.
constexpr KeyCase KeyCases[] = {
    {"typing inserts at the caret", u"ac", 1, 1, "b", {}, u"abc", 2, 2},
    {"typing replaces the selection", u"hello world", 0, 5, "bye", {}, u"bye world", 3, 3},
    {"backspace deletes before the caret", u"abc", 3, 3, "", {Qt::Key_Backspace}, u"ab", 2, 2},
    {"shift+backspace deletes too", u"abc", 3, 3, "", {Shift | Qt::Key_Backspace}, u"ab", 2, 2},
    {"delete deletes after the caret", u"abc", 0, 0, "", {Qt::Key_Delete}, u"bc", 0, 0},
    {"backspace deletes a selection", u"abcd", 3, 1, "", {Qt::Key_Backspace}, u"ad", 1, 1},
    {"backspace deletes a whole emoji", u"a\U0001F600", 3, 3, "", {Qt::Key_Backspace}, u"a", 1, 1},
    {"delete deletes a whole accented letter", u"e\u0301x", 0, 0, "", {Qt::Key_Delete}, u"x", 0, 0},
    {"home then typing", u"bc", 2, 2, "", {Qt::Key_Home, Qt::Key_A}, u"abc", 1, 1},
    {"end", u"abc", 0, 0, "", {Qt::Key_End}, u"abc", 3, 3},
    {"left and right",
     u"abc",
     1,
     1,
     "",
     {Qt::Key_Right, Qt::Key_Right, Qt::Key_Left},
     u"abc",
     2,
     2},
    {"shift+left selects back",
     u"abcd",
     4,
     4,
     "",
     {Shift | Qt::Key_Left, Shift | Qt::Key_Left},
     u"abcd",
     4,
     2},
    {"shift+right selects on", u"abcd", 0, 0, "", {Shift | Qt::Key_Right}, u"abcd", 0, 1},
    {"shift+home selects to the start", u"abcd", 2, 2, "", {Shift | Qt::Key_Home}, u"abcd", 2, 0},
    {"shift+end selects to the end", u"abcd", 1, 1, "", {Shift | Qt::Key_End}, u"abcd", 1, 4},
    {"left collapses a selection to its start", u"abcd", 1, 3, "", {Qt::Key_Left}, u"abcd", 1, 1},
    {"ctrl+right stops at the next word",
     u"one two",
     0,
     0,
     "",
     {Ctrl | Qt::Key_Right},
     u"one two",
     4,
     4},
    {"ctrl+shift+left selects a word back",
     u"one two",
     7,
     7,
     "",
     {Ctrl | Shift | Qt::Key_Left},
     u"one two",
     7,
     4},
    {"ctrl+backspace deletes a word",
     u"one two",
     7,
     7,
     "",
     {Ctrl | Qt::Key_Backspace},
     u"one ",
     4,
     4},
    {"ctrl+letter inserts nothing", u"abc", 3, 3, "", {Ctrl | Qt::Key_B}, u"abc", 3, 3},
    {"ctrl+shift+letter inserts nothing",
     u"abc",
     3,
     3,
     "",
     {Ctrl | Shift | Qt::Key_B},
     u"abc",
     3,
     3},
    {"a keypad digit types", u"1", 1, 1, "", {Qt::KeypadModifier | Qt::Key_5}, u"15", 2, 2},
    {"shift with a letter types its text", u"", 0, 0, "", {Shift | Qt::Key_Q}, u"q", 1, 1},
};

// Hold gives each row its own text, caret and selection, so rows do not depend on their order. The
// checks are EXPECTs named by row, so one failing row does not hide the ones after it.
TEST_F(LineEditTest, KeysEditTextCaretAndSelection) {
    for (const KeyCase& row : KeyCases) {
        Hold(Q(row.text), row.anchor, row.cursor);
        // An empty string sends no events, so rows that test keys alone pass through here
        // unchanged.
        QTest::keyClicks(edit_, QString::fromLatin1(row.typed));
        for (const QKeyCombination key : row.keys) {
            // Without this test an unfilled slot would reach the box as a press of Key_unknown.
            if (key.key() != Qt::Key_unknown) {
                QTest::keyClick(edit_, key.key(), key.keyboardModifiers());
            }
        }
        EXPECT_EQ(S(edit_->Text()), S(Q(row.result))) << row.name;
        EXPECT_EQ(Buffer().Anchor(), row.resultAnchor) << row.name;
        EXPECT_EQ(Buffer().Cursor(), row.resultCursor) << row.name;
    }
}

TEST_F(LineEditTest, ControlCharactersAreNotInserted) {
    struct Case {
        const char* name;
        Qt::Key key;
        // The text the event carries, given apart from the key because a window system may attach
        // a control character to a key with modifiers.
        char16_t text;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"ctrl+b as the window system sends it", Qt::Key_B, u'\x02', Ctrl},
        {"ctrl+shift+b", Qt::Key_B, u'\x02', Ctrl | Shift},
        {"a bare control character", Qt::Key_unknown, u'\x1b', Qt::NoModifier},
        {"escape with its text", Qt::Key_Escape, u'\x1b', Qt::NoModifier},
    };
    for (const Case& row : cases) {
        Hold(QStringLiteral("abc"), 3, 3);
        // keyClick would derive the text from the key. sendKeyEvent takes it as an argument, which
        // is how a control character such as 0x02 gets into the event. The box must judge the text
        // itself, since the third row has neither a known key nor a modifier to go by.
        QTest::sendKeyEvent(QTest::Click, edit_, row.key, QString(QChar(row.text)), row.modifiers);
        EXPECT_EQ(S(edit_->Text()), "abc") << row.name;
    }
}

TEST_F(LineEditTest, EnterAndEscapeReachTheWindow) {
    // Return is the main key and Enter the one on the keypad; Qt gives them different codes, so
    // both are tried.
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
    for (const Qt::Key key : keys) {
        Hold(QStringLiteral("120"), 3, 3);
        window_.keys.clear();
        QTest::keyClick(edit_, key);
        // Comparing the whole list checks two things: the key arrived, and it arrived once.
        // Releases are not recorded, so a click leaves one entry.
        EXPECT_EQ(window_.keys, std::vector<int>{static_cast<int>(key)}) << key;
        EXPECT_EQ(S(edit_->Text()), "120") << key;
    }
}

TEST_F(LineEditTest, TabMovesTheFocusInsteadOfTyping) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, not as Key_Tab.
    const Case cases[] = {
        {"tab", Qt::Key_Tab, Qt::NoModifier},
        {"backtab", Qt::Key_Backtab, Shift},
    };
    for (const Case& row : cases) {
        Hold(QStringLiteral("120"), 3, 3);
        QTest::keyClick(edit_, row.key, row.modifiers);
        EXPECT_EQ(S(edit_->Text()), "120") << row.name;
        // The window holds just two widgets that take focus, so forwards and backwards both lead
        // from the box to the other one, and one expectation serves both rows.
        EXPECT_TRUE(other_->hasFocus()) << row.name;
    }
}

TEST_F(LineEditTest, SelectAllKey) {
    Hold(QStringLiteral("one two"), 3, 3);
    Press(QKeySequence::SelectAll);
    EXPECT_EQ(Buffer().Anchor(), 0);
    // The anchor goes to the start and the caret to the end, so a following Shift+arrow moves the
    // selection's right edge.
    EXPECT_EQ(Buffer().Cursor(), 7);
}

TEST_F(LineEditTest, UndoAndRedoKeys) {
    Hold(QStringLiteral("x"), 1, 1);
    QTest::keyClicks(edit_, QStringLiteral("123"));
    // Moving the caret ends the run of typing, so "123" and "4" become two undo steps. The caret
    // goes from 4 to 3, and the "4" lands before the "3": "x1243".
    QTest::keyClick(edit_, Qt::Key_Left);
    QTest::keyClicks(edit_, QStringLiteral("4"));
    ASSERT_EQ(S(edit_->Text()), "x1243");
    Press(QKeySequence::Undo);
    EXPECT_EQ(S(edit_->Text()), "x123");
    Press(QKeySequence::Undo);
    EXPECT_EQ(S(edit_->Text()), "x");
    EXPECT_EQ(Buffer().Cursor(), 1);
    // The history is already at its beginning. This extra Undo must change nothing, and it must
    // also leave the two steps ready for Redo below.
    Press(QKeySequence::Undo);
    EXPECT_EQ(S(edit_->Text()), "x"); // SetText's text is not undone
    Press(QKeySequence::Redo);
    EXPECT_EQ(S(edit_->Text()), "x123");
    Press(QKeySequence::Redo);
    EXPECT_EQ(S(edit_->Text()), "x1243");
}

TEST_F(LineEditTest, UndoKeyRestoresTheReplacedSelection) {
    // The selection is backward: anchor 11, caret 6, over "world".
    Hold(QStringLiteral("hello world"), 11, 6);
    QTest::keyClicks(edit_, QStringLiteral("all"));
    // The first letter replaces the selection and the next two continue the run, so one Undo takes
    // back all three together with the replacement. It also restores the selection's direction,
    // not merely its range.
    Press(QKeySequence::Undo);
    EXPECT_EQ(S(edit_->Text()), "hello world");
    EXPECT_EQ(Buffer().Anchor(), 11);
    EXPECT_EQ(Buffer().Cursor(), 6);
}

// --- The clipboard ---

TEST_F(LineEditTest, CopyLeavesTheTextAndFillsTheClipboard) {
    // The clipboard is shared by the whole process and can still hold another test's text. A known
    // value first makes sure that "world" below comes from this copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    Hold(QStringLiteral("hello world"), 6, 11);
    Press(QKeySequence::Copy);
    EXPECT_EQ(S(QGuiApplication::clipboard()->text()), "world");
    EXPECT_EQ(S(edit_->Text()), "hello world");
    EXPECT_EQ(Buffer().Anchor(), 6);
    EXPECT_EQ(Buffer().Cursor(), 11);
}

TEST_F(LineEditTest, CopyWithoutSelectionKeepsTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    Hold(QStringLiteral("hello"), 2, 2);
    Press(QKeySequence::Copy);
    // With nothing selected, a careless Copy or Cut would put an empty text on the clipboard. Both
    // run before the check, so "old" must survive the two of them.
    Press(QKeySequence::Cut);
    EXPECT_EQ(S(QGuiApplication::clipboard()->text()), "old");
    EXPECT_EQ(S(edit_->Text()), "hello");
}

TEST_F(LineEditTest, CutMovesTheSelectionToTheClipboard) {
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    // The range 0 to 6 takes in the space after "hello", which therefore goes to the clipboard
    // with it.
    Hold(QStringLiteral("hello world"), 0, 6);
    Press(QKeySequence::Cut);
    EXPECT_EQ(S(QGuiApplication::clipboard()->text()), "hello ");
    EXPECT_EQ(S(edit_->Text()), "world");
    Press(QKeySequence::Undo);
    EXPECT_EQ(S(edit_->Text()), "hello world");
}

TEST_F(LineEditTest, PasteReplacesTheSelectionInOneUndoStep) {
    QGuiApplication::clipboard()->setText(QStringLiteral("120"));
    Hold(QStringLiteral("bpm 90 beats"), 4, 6);
    // The typed x replaces "90" and leaves the caret at 5, directly after it. The paste then adds
    // three characters there and the caret ends at 8. Typing directly before the paste is what
    // could wrongly join the two into one undo step.
    QTest::keyClicks(edit_, QStringLiteral("x"));
    Press(QKeySequence::Paste);
    EXPECT_EQ(S(edit_->Text()), "bpm x120 beats");
    EXPECT_EQ(Buffer().Cursor(), 8);
    Press(QKeySequence::Undo);
    EXPECT_EQ(S(edit_->Text()), "bpm x beats"); // the typing before stays its own step
    Press(QKeySequence::Undo);
    EXPECT_EQ(S(edit_->Text()), "bpm 90 beats");
}

// --- Focus ---

struct FocusCase {
    const char* name;
    Qt::FocusReason reason;
    // Whether a focus change with this reason selects the whole text. If not, caret and selection
    // stay as they were.
    bool selectsAll;
};

constexpr FocusCase FocusCases[] = {
    {"tab", Qt::TabFocusReason, true},           {"backtab", Qt::BacktabFocusReason, true},
    {"shortcut", Qt::ShortcutFocusReason, true}, {"mouse", Qt::MouseFocusReason, false},
    {"program", Qt::OtherFocusReason, false},
};

TEST_F(LineEditTest, FocusFromTheKeyboardSelectsAll) {
    for (const FocusCase& row : FocusCases) {
        // SetText leaves the caret at the end with nothing selected, which is why rows that do not
        // select expect 3 for the anchor as well as the caret.
        edit_->SetText(QStringLiteral("120"));
        // Setting the focus on a widget that already has it sends no focus-in event, so the box
        // must lose it before the next reason is tried.
        other_->setFocus(Qt::OtherFocusReason);
        edit_->setFocus(row.reason);
        ASSERT_TRUE(edit_->hasFocus()) << row.name;
        EXPECT_EQ(Buffer().Anchor(), row.selectsAll ? 0 : 3) << row.name;
        EXPECT_EQ(Buffer().Cursor(), 3) << row.name;
    }
}

TEST_F(LineEditTest, TabIntoTheBoxSelectsAll) {
    edit_->SetText(QStringLiteral("120"));
    // Here a real Tab key moves the focus and Qt supplies the reason, where the table above passes
    // the reason by hand.
    QTest::keyClick(other_, Qt::Key_Tab);
    ASSERT_TRUE(edit_->hasFocus());
    EXPECT_EQ(Buffer().Anchor(), 0);
    EXPECT_EQ(Buffer().Cursor(), 3);
    // Typing replaces the selected "120", so a user who tabs into the box can enter a new value at
    // once.
    QTest::keyClicks(edit_, QStringLiteral("95"));
    EXPECT_EQ(S(edit_->Text()), "95");
}

TEST_F(LineEditTest, FocusOutDeselects) {
    Hold(QStringLiteral("120"), 0, 2);
    other_->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Buffer().HasSelection());
    // The anchor joins the caret at 2; losing the focus does not move the caret itself.
    EXPECT_EQ(Buffer().Cursor(), 2);
}

TEST_F(LineEditTest, AnotherWindowTakingFocusKeepsTheSelection) {
    Hold(QStringLiteral("120"), 0, 2);
    // This is an ordinary top-level window, not a child. Activating it takes the focus from the
    // box with a reason of its own, and the box must not treat that like Tab to another widget in
    // its own window.
    QWidget popup;
    popup.resize(100, 50);
    popup.show();
    popup.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    EXPECT_EQ(Buffer().Anchor(), 0);
    EXPECT_EQ(Buffer().Cursor(), 2);
    // When the window becomes active again, Qt returns the focus to the widget that had it. That
    // focus-in must not select the whole text, or the user's range 0 to 2 would be lost.
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    EXPECT_TRUE(edit_->hasFocus());
    EXPECT_EQ(Buffer().Anchor(), 0);
    EXPECT_EQ(Buffer().Cursor(), 2);
}

// --- Input methods ---

struct CommitCase {
    const char* name;
    const char16_t* text;
    qsizetype anchor;
    qsizetype cursor;
    const char16_t* commit;
    // Where the replaced range starts, counted from the caret: -2 with a length of 2 covers the
    // two units before it. A length of 0 replaces nothing beyond the selection.
    int replaceFrom;
    int replaceLength;
    const char16_t* result;
    qsizetype resultCursor;
};

// In the fourth row the caret is at 3 in "abc"; from -2, length 2 removes "bc" and Z goes in at 1,
// leaving the caret at 2. In the fifth the caret is at 0; from 1, length 1 removes "b", and the
// caret follows the inserted Z to 2. The emoji is two units long, so its commit moves the caret
// from 1 to 3.
constexpr CommitCase CommitCases[] = {
    {"commit at the caret", u"abc", 1, 1, u"\u00E4", 0, 0, u"a\u00E4bc", 2},
    {"commit replaces a selection", u"abc", 0, 2, u"\u3042", 0, 0, u"\u3042c", 1},
    {"commit replaces a backward selection", u"abcd", 3, 1, u"X", 0, 0, u"aXd", 2},
    {"commit replaces text before the caret", u"abc", 3, 3, u"Z", -2, 2, u"aZ", 2},
    {"commit replaces text after the caret", u"abc", 0, 0, u"Z", 1, 1, u"aZc", 2},
    {"replacement without commit deletes", u"abc", 3, 3, u"", -1, 1, u"ab", 2},
    {"commit of a character beyond the BMP", u"ab", 1, 1, u"\U0001F600", 0, 0, u"a\U0001F600b", 3},
};

TEST_F(LineEditTest, InputMethodCommitEdits) {
    for (const CommitCase& row : CommitCases) {
        Hold(Q(row.text), row.anchor, row.cursor);
        // The event carries no text being composed, so it commits and leaves no composition behind
        // for the next row.
        QInputMethodEvent event;
        event.setCommitString(Q(row.commit), row.replaceFrom, row.replaceLength);
        QCoreApplication::sendEvent(edit_, &event);
        EXPECT_EQ(S(edit_->Text()), S(Q(row.result))) << row.name;
        EXPECT_EQ(Buffer().Cursor(), row.resultCursor) << row.name;
        EXPECT_FALSE(Buffer().HasSelection()) << row.name;
    }
}

TEST_F(LineEditTest, CompositionReplacesTheSelectionAndCommitsAtTheCaret) {
    // The selection is "120". It goes when composing starts, not when the text is committed, which
    // is why "ab " is expected after the first event.
    Hold(QStringLiteral("ab 120"), 3, 6);
    QInputMethodEvent composing(QStringLiteral("k"), {});
    QCoreApplication::sendEvent(edit_, &composing);
    EXPECT_EQ(S(edit_->Text()), "ab "); // the text being composed is not the box's yet
    EXPECT_EQ(S(Query(Qt::ImSurroundingText).toString()), "ab ");
    // A new composing event replaces the whole of the composed text; it does not add to the "k"
    // sent before.
    QInputMethodEvent more(QStringLiteral("\u304B"), {});
    QCoreApplication::sendEvent(edit_, &more);
    EXPECT_EQ(S(edit_->Text()), "ab ");
    // An event with a commit string and no composed text does both jobs: it inserts the string at
    // the caret and ends the composition.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("\u9999"));
    QCoreApplication::sendEvent(edit_, &commit);
    EXPECT_EQ(S(edit_->Text()), "ab \u9999");
    EXPECT_EQ(Buffer().Cursor(), 4);
    // Ordinary keys work again after the commit and continue at the caret, now at 4.
    QTest::keyClicks(edit_, QStringLiteral("x"));
    EXPECT_EQ(S(edit_->Text()), "ab \u9999x");
}

// The input method puts its candidate list at the caret it asks for: inside the text being
// composed, where its cursor attribute says, and back at the box's caret once it is gone.
TEST_F(LineEditTest, CaretFollowsTheCompositionsCursor) {
    // With left alignment the text's start stays put while the composition grows, so a change in x
    // comes from the caret's place in the composition and not from the text moving.
    edit_->SetAlignment(Qt::AlignLeft);
    Hold(QStringLiteral("12"), 1, 1);
    const int before = edit_->CaretRect().x();
    // The attribute's start is an offset into the composed text and its length, when not zero,
    // makes the caret visible. Offset 0 is the box's own caret position and 4 lies after the last
    // m.
    const auto composeWithCursorAt = [this](int at) {
        QInputMethodEvent composing(QStringLiteral("mmmm"),
                                    {{QInputMethodEvent::Cursor, at, 1, QVariant()}});
        QCoreApplication::sendEvent(edit_, &composing);
        return Query(Qt::ImCursorRectangle).toRect().x();
    };
    const int atStart = composeWithCursorAt(0);
    const int inside = composeWithCursorAt(2);
    const int atEnd = composeWithCursorAt(4);
    EXPECT_EQ(atStart, before);
    EXPECT_GT(inside, atStart);
    EXPECT_GT(atEnd, inside);
    // An event with neither composed text nor a commit string cancels the composition: the caret
    // returns to its old place and the box's text is unchanged.
    QInputMethodEvent done;
    QCoreApplication::sendEvent(edit_, &done);
    EXPECT_EQ(Query(Qt::ImCursorRectangle).toRect().x(), before);
    EXPECT_EQ(S(edit_->Text()), "12");
}

// The input method draws its composition its own way: only its formats show, and its
// cursor attribute can hide the caret.
TEST_F(LineEditTest, CompositionShowsTheInputMethodsFormats) {
    edit_->SetAlignment(Qt::AlignLeft);
    Hold(QStringLiteral("12"), 2, 2);
    QTextCharFormat marked;
    // Pure red marks the format so that its pixels can be counted by exact comparison in the
    // grabbed picture.
    marked.setBackground(QColor(255, 0, 0));
    const auto redPixels = [this](const QList<QInputMethodEvent::Attribute>& attributes) {
        QInputMethodEvent composing(QStringLiteral("mmmm"), attributes);
        QCoreApplication::sendEvent(edit_, &composing);
        // grab() paints the widget at once into a pixmap, so there is no need to wait for a paint
        // event after the composing event.
        const QImage shown = edit_->grab().toImage();
        int red = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                red += shown.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
            }
        }
        return red;
    };
    // The count without formats must be zero. It shows that neither the box nor the plain
    // composition paints this red, so the next count can only come from the format.
    EXPECT_EQ(redPixels({}), 0);
    // The format covers two characters from offset 1, the middle of "mmmm".
    EXPECT_GT(redPixels({{QInputMethodEvent::TextFormat, 1, 2, marked}}), 0);
    QInputMethodEvent done;
    QCoreApplication::sendEvent(edit_, &done);
    EXPECT_EQ(S(edit_->Text()), "12");
}

// After digits that fill the box, a composed syllable scrolls into view with the caret in it.
TEST_F(LineEditTest, ACompositionScrollsIntoView) {
    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
        edit_->SetAlignment(alignment);
        // A box 60 pixels wide leaves little or no room after the five digits, so the four
        // composed syllables need the view to scroll.
        edit_->setGeometry(10, 10, 60, 24);
        Hold(QStringLiteral("12345"), 5, 5);
        // No cursor attribute is given here. The test asks that the caret rectangle reported to
        // the input method lies wholly inside the box, whichever side the text is aligned to.
        QInputMethodEvent composing(QStringLiteral("\uD55C\uAE00\uD55C\uAE00"), {});
        QCoreApplication::sendEvent(edit_, &composing);
        const QRect caret = Query(Qt::ImCursorRectangle).toRect();
        EXPECT_TRUE(edit_->rect().contains(caret))
            << "aligned " << alignment << ": caret at " << caret.x();
        // Ends the composition so that the next alignment starts from the digits alone.
        QInputMethodEvent done;
        QCoreApplication::sendEvent(edit_, &done);
    }
}

// A new text, or a click outside the composition, ends it: the input method is asked to
// commit or start afresh, and what it does not commit is gone.
TEST_F(LineEditTest, SetTextAndClicksEndTheComposition) {
    edit_->SetAlignment(Qt::AlignLeft);
    // Composes four wide letters with the caret after the last one, so the composed text lies
    // directly to the left of the caret.
    const auto compose = [this] {
        QInputMethodEvent composing(QStringLiteral("mmmm"),
                                    {{QInputMethodEvent::Cursor, 4, 1, QVariant()}});
        QCoreApplication::sendEvent(edit_, &composing);
    };
    Hold(QStringLiteral("9"), 1, 1);
    const QRect plain = edit_->CaretRect();
    compose();
    // If composing did not move the caret, the comparison after SetText would pass without proving
    // anything.
    ASSERT_GT(edit_->CaretRect().x(), plain.x());
    // The text is the same as before, yet setting it must still end the composition. A shortcut
    // that returned early for an unchanged text would leave the composed letters on show.
    edit_->SetText(QStringLiteral("9"));
    EXPECT_EQ(edit_->CaretRect(), plain) << "SetText";

    Hold(QStringLiteral("12"), 2, 2);
    compose();
    const QRect composed = edit_->CaretRect();
    // The caret stands at the end of the composition, so two pixels to its left is a point inside
    // it. Such a click must move neither the buffer's caret nor the caret shown.
    QTest::mouseClick(edit_, Qt::LeftButton, {}, {composed.x() - 2, MiddleY()});
    EXPECT_EQ(Buffer().Cursor(), 2) << "a click inside the composition is the input method's";
    EXPECT_EQ(edit_->CaretRect(), composed);
    // The left edge of the first character lies outside the composition. This click ends it and
    // then places the caret as usual.
    QTest::mouseClick(edit_, Qt::LeftButton, {}, {edit_->CharacterRect(0).left(), MiddleY()});
    EXPECT_EQ(Buffer().Cursor(), 0);
    EXPECT_EQ(S(edit_->Text()), "12");
    // Were the composed letters still shown at the new caret position, the caret would stand to
    // their right and not at the first character's left edge.
    EXPECT_EQ(edit_->CaretRect().x(), edit_->CharacterRect(0).left()) << "composition gone";
}

TEST_F(LineEditTest, InputMethodSeesTheSelection) {
    Hold(QStringLiteral("one two"), 4, 7);
    EXPECT_EQ(S(Query(Qt::ImSurroundingText).toString()), "one two");
    // The whole of a short text is handed over as surrounding text, so these positions equal the
    // offsets in the box. In a long text they count from the start of the window given out.
    EXPECT_EQ(Query(Qt::ImCursorPosition).toInt(), 7);
    EXPECT_EQ(Query(Qt::ImAnchorPosition).toInt(), 4);
    EXPECT_EQ(S(Query(Qt::ImCurrentSelection).toString()), "two");
    EXPECT_TRUE(Query(Qt::ImEnabled).toBool());
    EXPECT_FALSE(Query(Qt::ImReadOnly).toBool());
    EXPECT_EQ(Query(Qt::ImCursorRectangle).toRect(), edit_->CaretRect());
}

struct SurroundingCase {
    const char* name;
    qsizetype cursor;
    bool fromEnd;       // the caret is counted back from the text's end
    qsizetype selected; // how far the anchor lies before the caret
};

// The rows put the caret where the window of text is cut short on one side, on neither side, or on
// one side with a selection, because the limits at the two ends of the text are worked out
// separately.
constexpr SurroundingCase SurroundingCases[] = {
    {"at the start", 0, false, 0},        {"near the start", 100, false, 0},
    {"in the middle", 500'000, false, 0}, {"in the middle with a selection", 500'000, false, 40},
    {"near the end", 10, true, 0},        {"at the end", 0, true, 3},
};

TEST_F(LineEditTest, InputMethodSeesABoundedWindowOfALongText) {
    const QString text = MillionCharacters();
    edit_->SetText(text);
    edit_->setFocus(Qt::OtherFocusReason);
    for (const SurroundingCase& row : SurroundingCases) {
        // Rows marked fromEnd count backwards: 10 becomes text.size() - 10, and 0 the position
        // after the last character.
        const qsizetype cursor = row.fromEnd ? text.size() - row.cursor : row.cursor;
        edit_->Select(cursor - row.selected, cursor);
        const QString around = Query(Qt::ImSurroundingText).toString();
        const int position = Query(Qt::ImCursorPosition).toInt();
        const int absolute = Query(Qt::ImAbsolutePosition).toInt();
        EXPECT_EQ(absolute, cursor) << row.name;
        // The window may hold at most 512 units on either side of the caret, 1024 in all, however
        // long the text is. An input method can ask on every keystroke, so the answer must not
        // grow with the text.
        EXPECT_LE(around.size(), 1024) << row.name;
        // The lower bound: 512 units on a side, or whatever is there if that is less. With the
        // caret at 100 this is 512 after and 100 before, so at least 612.
        EXPECT_GE(around.size(),
                  std::min<qsizetype>(512, text.size() - cursor) + std::min<qsizetype>(512, cursor))
            << row.name;
        ASSERT_GE(position, 0) << row.name;
        ASSERT_LE(position, around.size()) << row.name;
        // The window starts at the absolute position less the position within it. Comparing it
        // with that slice of the text proves that the two numbers belong together. The assertions
        // above keep the position inside the window first.
        EXPECT_TRUE(around == text.mid(absolute - position, around.size())) << row.name;
        // The anchor is given in the same window as the caret, so a selection of 40 puts it 40
        // before the caret.
        EXPECT_EQ(Query(Qt::ImAnchorPosition).toInt(), position - row.selected) << row.name;
        EXPECT_TRUE(Query(Qt::ImTextBeforeCursor).toString() +
                        Query(Qt::ImTextAfterCursor).toString() ==
                    around)
            << row.name;
        EXPECT_EQ(Query(Qt::ImTextBeforeCursor).toString().size(), position) << row.name;
    }
}

// --- The mouse ---

TEST_F(LineEditTest, ClickPlacesTheCaretAndShiftClickExtends) {
    Hold(QStringLiteral("hello world"), 0, 0);
    const QRect second = edit_->CharacterRect(2);
    const QRect ninth = edit_->CharacterRect(8);
    // One pixel inside the left edge falls in the character's left half, so the caret goes before
    // it, to its own offset 2.
    QTest::mouseClick(edit_, Qt::LeftButton, {}, {second.left() + 1, MiddleY()});
    EXPECT_EQ(Buffer().Cursor(), 2);
    EXPECT_FALSE(Buffer().HasSelection());
    // The right edge of the character at offset 8 lies in its right half, so the caret goes after
    // it, to 9. Shift keeps the anchor where the first click put it.
    QTest::mouseClick(edit_, Qt::LeftButton, Shift, {ninth.right(), MiddleY()});
    EXPECT_EQ(Buffer().Anchor(), 2);
    EXPECT_EQ(Buffer().Cursor(), 9);
}

TEST_F(LineEditTest, DragSelects) {
    Hold(QStringLiteral("hello world"), 0, 0);
    const QPoint from(edit_->CharacterRect(1).left() + 1, MiddleY());
    const QPoint to(edit_->CharacterRect(7).left() + 1, MiddleY());
    QTest::mousePress(edit_, Qt::LeftButton, {}, from);
    QTest::mouseMove(edit_, to);
    QTest::mouseRelease(edit_, Qt::LeftButton, {}, to);
    EXPECT_EQ(Buffer().Anchor(), 1);
    EXPECT_EQ(Buffer().Cursor(), 7);
    // The range runs from the anchor up to, but not including, the caret: characters 1 to 6.
    EXPECT_EQ(S(Buffer().SelectedText()), "ello w");
}

TEST_F(LineEditTest, DoubleClickSelectsAWordAndTripleClickAll) {
    Hold(QStringLiteral("tap 120 bpm"), 0, 0);
    // Offset 5 is the "2", the middle of "120", so the word has to be extended in both directions.
    const QPoint at(edit_->CharacterRect(5).center().x(), MiddleY());
    QTest::mouseDClick(edit_, Qt::LeftButton, {}, at);
    EXPECT_EQ(S(Buffer().SelectedText()), "120");
    // A third press at the same place soon after the double click makes it a triple click, which
    // widens the selection from the word to the whole text.
    QTest::mousePress(edit_, Qt::LeftButton, {}, at);
    QTest::mouseRelease(edit_, Qt::LeftButton, {}, at);
    EXPECT_EQ(S(Buffer().SelectedText()), "tap 120 bpm");
    QTest::mouseClick(edit_, Qt::LeftButton, {}, at); // long after: a plain click again
    EXPECT_FALSE(Buffer().HasSelection());
}

// Drops a text before a character of the box; true when both the entry and the drop were
// accepted.
bool DropBefore(LineEdit& edit, qsizetype position, const QString& text) {
    // The drag events keep a pointer to this data and do not own it, so it has to outlive both
    // sendEvent calls.
    QMimeData data;
    data.setText(text);
    // One pixel inside the character's left edge lies in its left half, so the drop position
    // resolves to before it.
    const QPoint at(edit.CharacterRect(position).left() + 1, edit.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // A drag enters before it drops. The events are sent by hand, so both go out whatever the
    // first one's answer was, and the return value combines the two.
    QCoreApplication::sendEvent(&edit, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &drop);
    return enter.isAccepted() && drop.isAccepted();
}

TEST_F(LineEditTest, DroppedTextGoesWhereItIsDroppedInOneUndoStep) {
    Hold(QStringLiteral("tap bpm"), 0, 0);
    EXPECT_TRUE(DropBefore(*edit_, 4, QStringLiteral("120 ")));
    EXPECT_EQ(S(edit_->Text()), "tap 120 bpm");
    // The four dropped characters go in at 4 and the caret ends after them, at 8. The caret's
    // earlier place, 0, plays no part.
    EXPECT_EQ(Buffer().Cursor(), 8);
    Press(QKeySequence::Undo);
    EXPECT_EQ(S(edit_->Text()), "tap bpm");
}

// A pasted or dropped text keeps its first line, as the Windows program's single-line edit
// does: a count copied from a terminal or a spreadsheet cell ends in a line break.
TEST_F(LineEditTest, PastedAndDroppedTextKeepsItsFirstLine) {
    struct Case {
        const char* name;
        const char16_t* text;
        // What remains of the text: the part before the first line break of either kind. For
        // "12\r\n34\r\n" this is "12"; for a text that starts with a break it is empty.
        const char* kept;
    };
    constexpr Case cases[] = {
        {"a line feed", u"8\n", "8"},
        {"carriage returns and line feeds", u"12\r\n34\r\n", "12"},
        {"a carriage return", u"5\r6", "5"},
        {"a break first", u"\n7", ""},
        {"no break", u"9 0", "9 0"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        QGuiApplication::clipboard()->setText(Q(row.text));
        Hold(QStringLiteral("x"), 1, 1);
        Press(QKeySequence::Paste);
        // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "x" + string.
        std::string pasted = "x";
        pasted.append(row.kept);
        EXPECT_EQ(S(edit_->Text()), pasted);
        // The text is cut on its way into the box. The clipboard keeps its full text for other
        // programs to paste.
        EXPECT_EQ(S(QGuiApplication::clipboard()->text()), S(Q(row.text)));
        Hold(QStringLiteral("x"), 1, 1);
        // The drop must be accepted even in the row where nothing is left to insert.
        EXPECT_TRUE(DropBefore(*edit_, 0, Q(row.text)));
        EXPECT_EQ(S(edit_->Text()), std::string(row.kept) + "x");
    }
}

// Text dragged over the box, focused or not, shows a caret where it would land.
TEST_F(LineEditTest, DraggedTextShowsWhereItWouldLand) {
    edit_->SetText(QStringLiteral("tap bpm"));
    // An unfocused box shows no caret, so the picture taken next is a clean reference for one that
    // appears during the drag.
    ASSERT_FALSE(edit_->hasFocus());
    const QImage idle = edit_->grab().toImage();
    QMimeData data;
    data.setText(QStringLiteral("120 "));
    const QPoint at(edit_->CharacterRect(4).left() + 1, MiddleY());
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit_, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit_, &move);
    EXPECT_TRUE(move.isAccepted());
    // The drag moves the box's real caret, not a separate marker, to where the text would go in.
    EXPECT_EQ(Buffer().Cursor(), 4);
    EXPECT_NE(edit_->grab().toImage(), idle) << "no caret shown";
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(edit_, &leave);
    // Comparing whole pictures also catches a selection or a focus mark left behind by the drag.
    EXPECT_EQ(edit_->grab().toImage(), idle) << "the caret stayed after the drag left";
    EXPECT_EQ(S(edit_->Text()), "tap bpm");
}

// --- Scrolling and alignment ---

// A click maps to the nearest character boundary: the point lies between the middles of the
// characters on either side of the caret it leaves.
void ExpectClickLandsNearest(LineEdit& edit, int x, const std::string& where) {
    const QPoint point(x, edit.height() / 2);
    // The boxes below are read after the click, so they describe the view that was clicked only as
    // long as the click does not scroll it.
    QTest::mouseClick(&edit, Qt::LeftButton, {}, point);
    const qsizetype cursor = edit.Buffer().Cursor();
    // At caret 0 there is no character before, and the default QRect is invalid, which leaves that
    // check out.
    const QRect before = cursor > 0 ? edit.CharacterRect(cursor - 1) : QRect();
    const QRect after = edit.CharacterRect(cursor);
    if (before.isValid()) {
        // Say the neighbours span 10 to 17 and 18 to 25, with middles 13 and 21: a click at 16 may
        // leave the caret between them, but one at 24 may not. The one pixel of slack here and
        // below allows for middles rounded to whole pixels.
        EXPECT_GE(x + 1, before.center().x()) << where << ", caret " << cursor;
    }
    if (after.isValid()) {
        EXPECT_LE(x, after.center().x() + 1) << where << ", caret " << cursor;
    }
    // If both boxes were invalid, neither check above would have run and the click would pass
    // untested.
    EXPECT_TRUE(before.isValid() || after.isValid()) << where;
}

TEST_F(LineEditTest, ClicksLandOnTheNearestBoundary) {
    Hold(QStringLiteral("Tap the beat: 120.5 bpm"), 0, 0);
    for (int x = 6; x < edit_->width() - 6; x += 7) {
        ExpectClickLandsNearest(*edit_, x, "short text at x " + std::to_string(x));
    }
}

TEST_F(LineEditTest, ClickInACharacterLeftHalfPutsTheCaretBeforeIt) {
    Hold(QStringLiteral("Tap 120"), 0, 0);
    for (qsizetype position = 0; position < 7; ++position) {
        const QRect box = edit_->CharacterRect(position);
        ASSERT_TRUE(box.isValid()) << position;
        // A quarter of the width from the left edge is clearly in the left half, whatever the
        // character's width.
        const QPoint point(box.left() + box.width() / 4, MiddleY());
        QTest::mouseClick(edit_, Qt::LeftButton, {}, point);
        EXPECT_EQ(Buffer().Cursor(), position);
        EXPECT_TRUE(edit_->CharacterRect(Buffer().Cursor()).contains(point)) << position;
        // PositionAt must give the same answer as the click, since it answers the same question
        // without moving the caret.
        EXPECT_EQ(edit_->PositionAt(point), position);
    }
}

TEST_F(LineEditTest, LongTextKeepsTheCaretInView) {
    const QString text = MillionCharacters();
    edit_->SetText(text);
    edit_->setFocus(Qt::OtherFocusReason);
    const QRect box = edit_->rect();

    QRect caret = edit_->CaretRect();
    EXPECT_TRUE(box.contains(caret)) << "at the end";
    EXPECT_GT(caret.x(), box.width() * 3 / 4) << "the text's end shows at the right";
    // Shown digits and spaces are at least a pixel wide, so fewer of them fit than the box has
    // pixels. The first visible offset must therefore lie less than box.width() before the end.
    EXPECT_GT(edit_->FirstVisible(), text.size() - box.width());
    EXPECT_LT(edit_->FirstVisible(), text.size());

    const qsizetype firstAtEnd = edit_->FirstVisible();
    QTest::keyClick(edit_, Qt::Key_Left);
    QTest::keyClick(edit_, Qt::Key_Left);
    // The view moves just when the caret would leave it. If it scrolled at each step, the text
    // would slide under a caret moving within the box.
    EXPECT_EQ(edit_->FirstVisible(), firstAtEnd) << "a caret in view does not scroll";
    EXPECT_TRUE(box.contains(edit_->CaretRect())) << "two to the left";

    QTest::keyClick(edit_, Qt::Key_Home);
    EXPECT_EQ(edit_->FirstVisible(), 0);
    caret = edit_->CaretRect();
    EXPECT_TRUE(box.contains(caret)) << "at home";
    EXPECT_LT(caret.x(), box.width() / 4);
    QTest::keyClick(edit_, Qt::Key_Right);
    EXPECT_EQ(edit_->FirstVisible(), 0) << "a caret in view does not scroll";

    QTest::keyClick(edit_, Qt::Key_End);
    // The view at the end must be the same whether it was reached by SetText or by the End key
    // after a stay at the start.
    EXPECT_EQ(edit_->FirstVisible(), firstAtEnd);
    QTest::keyClicks(edit_, QStringLiteral("120"));
    EXPECT_EQ(edit_->Text().size(), text.size() + 3);
    EXPECT_TRUE(box.contains(edit_->CaretRect())) << "after typing at the end";
    // Three more characters at the right edge push the view on, so its first offset grows.
    EXPECT_GT(edit_->FirstVisible(), firstAtEnd);
}

TEST_F(LineEditTest, TextOfNoWidthIsLaidOutOnlyNearTheCaret) {
    constexpr qsizetype Length = 1'000'000;
    struct Case {
        const char* name;
        QString text;
        QString visibleEnd; // what shows at the end, past the text of no width
    };
    // Such characters add no width, so a layout that goes on until the box is full would take in
    // the whole million. The third text ends in a visible word, which must still be shown.
    const Case cases[] = {
        {"zero-width spaces", QString(Length, QChar(0x200B)), {}},
        {"a letter under combining accents", QChar(u'e') + QString(Length, QChar(0x0301)), {}},
        {"zero-width spaces, then a word", QString(Length, QChar(0x200B)) + QStringLiteral("abc"),
         QStringLiteral("abc")},
    };
    const QRect box = edit_->rect();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        edit_->SetText(row.text);
        edit_->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edit_, Qt::Key_End);
        EXPECT_TRUE(box.contains(edit_->CaretRect()));
        // The caret is at the end. A first offset past the middle shows that the view did not
        // reach back to the start, although the whole text would fit by width.
        EXPECT_GT(edit_->FirstVisible(), row.text.size() / 2) << "the view starts near the caret";
        // Runs over the visible word: offsets 1,000,000 to 1,000,002 for "abc". The other rows
        // have no visible end, and the loop does nothing.
        for (qsizetype at = row.text.size() - row.visibleEnd.size(); at < row.text.size(); ++at) {
            EXPECT_TRUE(box.contains(edit_->CharacterRect(at))) << at;
            EXPECT_FALSE(edit_->CharacterRect(at).isEmpty()) << at;
        }
        QTest::keyClick(edit_, Qt::Key_Home);
        EXPECT_EQ(edit_->FirstVisible(), 0);
        EXPECT_TRUE(box.contains(edit_->CaretRect()));
    }
}

// An input method or a screen reader asks where things are at any time, also between a resize
// and the next paint: the answers never move the view.
TEST_F(LineEditTest, QueriesLeaveTheViewWhereItIs) {
    struct Case {
        const char* name;
        qsizetype length;
    };
    // Two lengths, because a text short enough to be laid out as a whole and a long one laid out
    // in pieces could scroll by different code.
    const Case cases[] = {{"laid out whole", 200}, {"laid out in slices", 20'000}};
    const QSize size = edit_->size();
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const qsizetype middle = row.length / 2;
        Hold(QString(row.length, u'm'), middle, middle);
        const qsizetype first = edit_->FirstVisible();
        const QRect caret = edit_->CaretRect();
        // At half the width the caret may lie outside the view. A query that scrolled to bring it
        // back would leave a different first offset once the old size returns.
        edit_->resize(size.width() / 2, size.height());
        // The answers themselves do not matter here, hence the casts; the test looks for side
        // effects of asking.
        static_cast<void>(edit_->CaretRect());
        static_cast<void>(edit_->CharacterRect(middle));
        static_cast<void>(edit_->PositionAt({size.width() / 4, MiddleY()}));
        static_cast<void>(Query(Qt::ImCursorRectangle));
        static_cast<void>(edit_->FirstVisible());
        edit_->resize(size);
        EXPECT_EQ(edit_->FirstVisible(), first);
        EXPECT_EQ(edit_->CaretRect(), caret);
    }
}

TEST_F(LineEditTest, CaretStaysInViewWalkingPastTheRightEdge) {
    Hold(QString(200, u'm'), 0, 0);
    const QRect box = edit_->rect();
    // Sixty wide letters are more than the box can show, so the caret meets the right edge on the
    // way and the view has to follow step by step. The check inside the loop catches a caret that
    // is out of view for a single step.
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(edit_, Qt::Key_Right);
        ASSERT_TRUE(box.contains(edit_->CaretRect())) << "after " << step + 1 << " steps";
    }
    EXPECT_GT(edit_->FirstVisible(), 0);
    for (int step = 0; step < 60; ++step) {
        QTest::keyClick(edit_, Qt::Key_Left);
        ASSERT_TRUE(box.contains(edit_->CaretRect())) << "back " << step + 1 << " steps";
    }
    // Walking back must bring the view all the way to the start, not leave the first characters
    // hidden.
    EXPECT_EQ(edit_->FirstVisible(), 0);
}

// Arabic words and digits make a right-to-left paragraph: the text's start shows at the right,
// its end at the left, Left steps on through the text, and the view follows the caret.
TEST_F(LineEditTest, CaretStaysInViewInALongRightToLeftText) {
    QString text;
    while (text.size() < 2000) {
        text += Q(u"\u0663\u0660 \u0646\u0628\u0636\u0629 \u0641\u064A "
                  u"\u0627\u0644\u062F\u0642\u064A\u0642\u0629 ");
    }
    // Removes the space after the last word, so the text ends in a letter.
    text.chop(1);
    Hold(text, 0, 0);
    const QRect box = edit_->rect();
    EXPECT_TRUE(box.contains(edit_->CaretRect())) << "at the start";
    EXPECT_GT(edit_->CaretRect().x(), box.width() / 2) << "the start shows at the right";
    const qsizetype atStart = edit_->FirstVisible();
    for (int step = 0; step < 80; ++step) {
        QTest::keyClick(edit_, Qt::Key_Left);
        ASSERT_TRUE(box.contains(edit_->CaretRect())) << "after " << step + 1 << " steps";
    }
    // Each step moves by one unit, since the text has no surrogate pairs or combining marks. In
    // this paragraph Left raises the offset, the reverse of a left-to-right text.
    EXPECT_EQ(edit_->Buffer().Cursor(), 80) << "Left stepped on through the text";
    QTest::keyClick(edit_, Qt::Key_End);
    EXPECT_TRUE(box.contains(edit_->CaretRect())) << "at the end";
    EXPECT_LT(edit_->CaretRect().x(), box.width() / 2) << "the end shows at the left";
    EXPECT_NE(edit_->FirstVisible(), atStart) << "the view moved";
    for (int step = 0; step < 80; ++step) {
        QTest::keyClick(edit_, Qt::Key_Right);
        ASSERT_TRUE(box.contains(edit_->CaretRect())) << "back " << step + 1 << " steps";
    }
    // From the end, 80 steps to the right lower the offset by 80.
    EXPECT_EQ(edit_->Buffer().Cursor(), text.size() - 80) << "Right stepped back";
    QTest::keyClick(edit_, Qt::Key_Home);
    EXPECT_TRUE(box.contains(edit_->CaretRect())) << "at home";
    EXPECT_EQ(edit_->FirstVisible(), atStart) << "home shows what the start showed";
}

TEST_F(LineEditTest, ClicksInAScrolledLongTextLandOnTheNearestBoundary) {
    edit_->SetText(MillionCharacters());
    edit_->setFocus(Qt::OtherFocusReason);
    const qsizetype first = edit_->FirstVisible();
    for (int x = 20; x < edit_->width() - 12; x += 9) {
        ExpectClickLandsNearest(*edit_, x, "long text at x " + std::to_string(x));
        // The caret must be an offset into the whole text. One counted from the start of the
        // visible part would be small and fall below the first visible offset.
        EXPECT_GE(Buffer().Cursor(), first);
    }
}

struct AlignCase {
    const char* name;
    Qt::Alignment alignment;
};

const AlignCase AlignCases[] = {
    {"left", Qt::AlignLeft},
    {"right", Qt::AlignRight},
    {"centre", Qt::AlignHCenter},
};

TEST_F(LineEditTest, ShortTextSitsWhereItIsAligned) {
    const QString text = QStringLiteral("120.5");
    // The width measured by the font is the reference for the distance between the caret at the
    // start and the caret at the end, independent of the box's own layout.
    const int textWidth = edit_->fontMetrics().horizontalAdvance(text);
    const int width = edit_->width();
    for (const AlignCase& row : AlignCases) {
        edit_->SetAlignment(row.alignment);
        Hold(text, 0, 0);
        const int home = edit_->CaretRect().x();
        QTest::keyClick(edit_, Qt::Key_End);
        const int end = edit_->CaretRect().x();
        // Alignment may shift the text but not stretch it, so the distance holds for all three
        // rows, within two pixels of rounding.
        EXPECT_NEAR(end - home, textWidth, 2) << row.name;
        EXPECT_GE(home, 0) << row.name;
        EXPECT_LT(end, width) << row.name;
        if (row.alignment == Qt::AlignLeft) {
            EXPECT_LE(home, 8) << row.name;
        } else if (row.alignment == Qt::AlignRight) {
            EXPECT_GE(end, width - 8) << row.name;
        } else {
            // The middle between the two carets is the middle of the text, and has to meet the
            // middle of the box.
            EXPECT_NEAR((home + end) / 2.0, width / 2.0, 3.0) << row.name;
        }
        const QRect first = edit_->CharacterRect(0);
        EXPECT_NEAR(first.x(), home, 1) << row.name;
        // Points just outside the text, in the empty space that alignment leaves, resolve to the
        // nearer end.
        EXPECT_EQ(edit_->PositionAt({home - 1, MiddleY()}), 0) << row.name;
        EXPECT_EQ(edit_->PositionAt({end + 1, MiddleY()}), text.size()) << row.name;
    }
}

TEST_F(LineEditTest, LongRightAlignedTextStillShowsTheCaret) {
    edit_->SetAlignment(Qt::AlignRight);
    edit_->SetText(MillionCharacters());
    edit_->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(edit_->rect().contains(edit_->CaretRect()));
    QTest::keyClick(edit_, Qt::Key_Home);
    EXPECT_EQ(edit_->FirstVisible(), 0);
    // A text wider than the box cannot keep to its alignment: at Home its start shows at the left
    // even though the box is right-aligned.
    EXPECT_LT(edit_->CaretRect().x(), edit_->width() / 4);
}

// --- Assistive technology ---

class LineEditAccessibleTest : public LineEditTest {
protected:
    void SetUp() override {
        // The base SetUp comes first because it creates the box that is queried next.
        LineEditTest::SetUp();
        // Qt keeps the interface in its own cache and owns it, so the fixture holds plain pointers
        // and deletes none of them.
        accessible_ = QAccessible::queryAccessibleInterface(edit_);
        // The interface must be checked before the calls through it below, which would otherwise
        // go through a null pointer.
        ASSERT_NE(accessible_, nullptr);
        text_ = accessible_->textInterface();
        editable_ = accessible_->editableTextInterface();
        ASSERT_NE(text_, nullptr);
        ASSERT_NE(editable_, nullptr);
    }

    QAccessibleInterface* accessible_ = nullptr;
    QAccessibleTextInterface* text_ = nullptr;
    QAccessibleEditableTextInterface* editable_ = nullptr;
};

TEST_F(LineEditAccessibleTest, IsAnEditableText) {
    EXPECT_EQ(accessible_->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible_->state().editable);
    EXPECT_TRUE(accessible_->state().selectableText);
    EXPECT_TRUE(accessible_->state().focusable);
    EXPECT_EQ(accessible_->object(), edit_);
}

TEST_F(LineEditAccessibleTest, ReadsTextCaretAndSelection) {
    // The offsets are t0 a1 p2, a space at 3, the emoji at 4 and 5, a space at 6, and the digits
    // at 7 to 9. The selection is backward, with the caret at 4.
    Hold(Q(u"tap \U0001F600 120"), 9, 4);
    EXPECT_EQ(S(accessible_->text(QAccessible::Value)), S(edit_->Text()));
    // An end of -1 stands for the end of the text.
    EXPECT_EQ(S(text_->text(0, -1)), S(edit_->Text()));
    EXPECT_EQ(S(text_->text(4, 6)), S(Q(u"\U0001F600")));
    // An end beyond the text is cut back to its length.
    EXPECT_EQ(S(text_->text(7, 99)), "120");
    // Counted in UTF-16 units like the offsets: the emoji counts as two.
    EXPECT_EQ(text_->characterCount(), 10);
    EXPECT_EQ(text_->cursorPosition(), 4);
    EXPECT_EQ(text_->selectionCount(), 1);
    int start = -1;
    int end = -1;
    // The range is reported in ascending order though the caret is at its start; the caret's side
    // shows in cursorPosition alone.
    text_->selection(0, &start, &end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 9);
    // The box has a single selection, index 0. For another index both values are set to 0, not
    // left as they were.
    text_->selection(1, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

TEST_F(LineEditAccessibleTest, SetsCaretAndSelection) {
    Hold(QStringLiteral("tap 120 bpm"), 0, 0);
    text_->setSelection(0, 4, 7);
    EXPECT_EQ(S(Buffer().SelectedText()), "120");
    EXPECT_EQ(Buffer().Cursor(), 7);
    text_->removeSelection(0);
    EXPECT_FALSE(Buffer().HasSelection());
    EXPECT_EQ(text_->selectionCount(), 0);
    // With one selection at most, adding one sets it.
    text_->addSelection(8, 11);
    EXPECT_EQ(S(Buffer().SelectedText()), "bpm");
    text_->setCursorPosition(2);
    EXPECT_EQ(Buffer().Cursor(), 2);
    EXPECT_FALSE(Buffer().HasSelection());
}

struct EditingCase {
    const char* name;
    enum Action { Insert, Delete, Replace } action;
    int start;
    int end;
    // The text to insert or to put in place of the range; a row that deletes leaves it empty.
    const char* text;
    const char* result;
};

constexpr EditingCase EditingCases[] = {
    {"insert", EditingCase::Insert, 4, 4, "120 ", "tap 120 bpm"},
    {"insert at the end", EditingCase::Insert, 7, 7, "!", "tap bpm!"},
    {"delete", EditingCase::Delete, 0, 4, "", "bpm"},
    {"replace", EditingCase::Replace, 4, 7, "beats", "tap beats"},
};

TEST_F(LineEditAccessibleTest, EditsTextInOneUndoStep) {
    for (const EditingCase& row : EditingCases) {
        Hold(QStringLiteral("tap bpm"), 1, 1);
        // Typing a letter and deleting it leaves the text as it was but gives the undo history two
        // fresh entries. If the edit that follows joined one of them, a single Undo would not
        // bring back exactly "tap bpm".
        QTest::keyClicks(edit_, QStringLiteral("x"));
        QTest::keyClick(edit_, Qt::Key_Backspace);
        switch (row.action) {
        case EditingCase::Insert:
            editable_->insertText(row.start, QString::fromLatin1(row.text));
            break;
        case EditingCase::Delete:
            editable_->deleteText(row.start, row.end);
            break;
        case EditingCase::Replace:
            editable_->replaceText(row.start, row.end, QString::fromLatin1(row.text));
            break;
        }
        EXPECT_EQ(S(edit_->Text()), row.result) << row.name;
        // The interface reads the text again after the edit, so a stale copy kept on its side
        // would show here.
        EXPECT_EQ(S(text_->text(0, -1)), row.result) << row.name;
        Press(QKeySequence::Undo);
        EXPECT_EQ(S(edit_->Text()), "tap bpm") << row.name;
        Press(QKeySequence::Redo);
        EXPECT_EQ(S(edit_->Text()), row.result) << row.name;
    }
}

struct BoundaryCase {
    const char* name;
    // Which of the three calls the row makes: the unit that contains the offset, the one before
    // it, or the one after it.
    enum Side { At, Before, After } side;
    QAccessible::TextBoundaryType boundary;
    int offset;
    const char16_t* text;
    int start;
    int end;
};

// On "one, two \U0001F600": o0 n1 e2 ,3 _4 t5 w6 o7 _8 emoji 9-10.
constexpr BoundaryCase BoundaryCases[] = {
    {"character", BoundaryCase::At, QAccessible::CharBoundary, 1, u"n", 1, 2},
    {"an emoji is one character", BoundaryCase::At, QAccessible::CharBoundary, 9, u"\U0001F600", 9,
     11},
    {"character before an emoji's end", BoundaryCase::Before, QAccessible::CharBoundary, 11,
     u"\U0001F600", 9, 11},
    {"character after", BoundaryCase::After, QAccessible::CharBoundary, 8, u"\U0001F600", 9, 11},
    {"word at its start", BoundaryCase::At, QAccessible::WordBoundary, 5, u"two ", 5, 9},
    {"word inside", BoundaryCase::At, QAccessible::WordBoundary, 1, u"one", 0, 3},
    {"punctuation is a word", BoundaryCase::At, QAccessible::WordBoundary, 3, u", ", 3, 5},
    {"word before", BoundaryCase::Before, QAccessible::WordBoundary, 6, u", ", 3, 5},
    {"word after", BoundaryCase::After, QAccessible::WordBoundary, 1, u", ", 3, 5},
    {"no word before the first", BoundaryCase::Before, QAccessible::WordBoundary, 1, u"", 0, 0},
    {"line is the whole text", BoundaryCase::At, QAccessible::LineBoundary, 6,
     u"one, two \U0001F600", 0, 11},
    {"nothing past the end", BoundaryCase::At, QAccessible::CharBoundary, 40, u"", 0, 0},
};

TEST_F(LineEditAccessibleTest, FindsCharactersWordsAndLines) {
    Hold(Q(u"one, two \U0001F600"), 0, 0);
    for (const BoundaryCase& row : BoundaryCases) {
        // Starting from -1 shows that the call writes both offsets even when it finds nothing,
        // where 0 and 0 are expected.
        int start = -1;
        int end = -1;
        QString found;
        switch (row.side) {
        case BoundaryCase::At:
            found = text_->textAtOffset(row.offset, row.boundary, &start, &end);
            break;
        case BoundaryCase::Before:
            // Offset 6 lies in "two ", which spans 5 to 9 with its trailing space, so the unit
            // before it is ", " at 3 to 5. From offset 1, inside the first word, there is none:
            // the result is empty with 0 and 0.
            found = text_->textBeforeOffset(row.offset, row.boundary, &start, &end);
            break;
        case BoundaryCase::After:
            found = text_->textAfterOffset(row.offset, row.boundary, &start, &end);
            break;
        }
        EXPECT_EQ(S(found), S(Q(row.text))) << row.name;
        EXPECT_EQ(start, row.start) << row.name;
        EXPECT_EQ(end, row.end) << row.name;
    }
}

TEST_F(LineEditAccessibleTest, CharacterBoxesAndPointsAgree) {
    Hold(QStringLiteral("tap 120"), 0, 0);
    // The interface gives and takes screen coordinates, so the box's rectangle is moved to the
    // screen before the comparison.
    const QRect onScreen(edit_->mapToGlobal(QPoint(0, 0)), edit_->size());
    for (int offset = 0; offset < 7; ++offset) {
        const QRect box = text_->characterRect(offset);
        ASSERT_TRUE(box.isValid()) << offset;
        EXPECT_TRUE(onScreen.contains(box)) << offset;
        // The way back from a box to its offset. The point is one pixel in from the left edge, in
        // the character's left half, so it cannot resolve to the next character.
        EXPECT_EQ(text_->offsetAtPoint(box.topLeft() + QPoint(1, box.height() / 2)), offset)
            << offset;
    }
}

} // namespace

// The edit box of the layer, with its font colour set as a form sets it.
class EditForm final : public TForm {
public:
    EditForm() {
        SetClientSize(120, 40);
        edit.SetBounds(8, 8, 100, 27);
        // The colour is given explicitly, as a form does. A colour set this way could override the
        // greyed one a disabled box should use.
        edit.SetFont({u"Tahoma", 16, false, TColor::clWindowText, TFontQuality::fqDefault});
        edit.SetText(u"8888");
    }
    // The initialiser runs before the constructor's body although it stands below it, so the body
    // can already use the control.
    TEdit& edit = CreateControl<TEdit>("edit");
};

// The darkest grey level the box paints (its text: the frame is lighter).
int DarkestLevel(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    // Starts at white, the highest grey level, so the first darker pixel replaces it.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
        }
    }
    return darkest;
}

TEST(EditColours, ADisabledBoxGreysItsText) {
    EditForm form;
    form.Show();
    QWidget& widget = form.edit.Native().Widget();
    // Must be measured before the box is disabled, since both pictures come from the same widget.
    const int enabled = DarkestLevel(widget);
    form.edit.SetEnabled(false);
    const int disabled = DarkestLevel(widget);
    EXPECT_LT(enabled, 40) << "the enabled text is drawn in the window text colour";
    // The greyed text is judged against the enabled level and not by a fixed shade: with enabled
    // text at 0, the darkest pixel must be at least 41.
    EXPECT_GT(disabled, enabled + 40) << "the disabled text is greyed";
}
