// The edit box's text model: what a key does to the text, the caret and the
// selection, how edits group into undo steps, what assistive technology is
// told, and that grapheme steps found in a slice of a long text land where a
// finder over the whole text puts them.

#include "platform/widgets/qt/EditBuffer.h"

#include "tests/widgets/qt/TestStrings.h"

#include <QTextBoundaryFinder>
#include <gtest/gtest.h>
#include <string>

using namespace quendal;
using namespace quendal::qt;
using quendal::test::Q;
using quendal::test::S;

namespace {

// A buffer holding text with the caret at cursor and the anchor at anchor.
EditBuffer Holding(const char16_t* text, qsizetype anchor, qsizetype cursor) {
    EditBuffer buffer;
    buffer.SetText(Q(text));
    // The first move drops any selection and sets anchor and caret together; the second keeps the
    // anchor and moves only the caret. A cursor below the anchor therefore makes a backward
    // selection, as with anchor 11 and cursor 6. The order of the two calls matters.
    buffer.MoveCursor(anchor, false);
    buffer.MoveCursor(cursor, true);
    return buffer;
}

// Grapheme boundaries over the whole text, as the reference for the sliced search.
std::vector<qsizetype> Boundaries(const QString& text) {
    // The finder starts at 0 and reports only what follows, so 0 is put in by hand. An empty text
    // yields just that one entry.
    std::vector<qsizetype> found{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary returns -1 once it has passed the end of the text, which ends the loop.
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        found.push_back(at);
    }
    return found;
}

// --- Typing, replacing and deleting ---

struct EditCase {
    const char* name;
    const char16_t* text;
    qsizetype anchor;
    qsizetype cursor;
    enum Action { Insert, Backspace, Delete, WordBackspace, WordDelete, LineDelete } action;
    // Read only for Insert; the other actions ignore it.
    const char16_t* inserted;
    const char16_t* result;
    qsizetype resultCursor;
};

constexpr EditCase EditCases[] = {
    {"insert at the caret", u"helo", 3, 3, EditCase::Insert, u"l", u"hello", 4},
    {"insert replaces a forward selection", u"hello world", 0, 5, EditCase::Insert, u"bye",
     u"bye world", 3},
    {"insert replaces a backward selection", u"hello world", 11, 6, EditCase::Insert, u"all",
     u"hello all", 9},
    {"empty insert deletes the selection", u"abcdef", 1, 4, EditCase::Insert, u"", u"aef", 1},
    {"backspace at the start does nothing", u"abc", 0, 0, EditCase::Backspace, u"", u"abc", 0},
    {"delete at the end does nothing", u"abc", 3, 3, EditCase::Delete, u"", u"abc", 3},
    {"backspace deletes the selection only", u"abcdef", 4, 2, EditCase::Backspace, u"", u"abef", 2},
    {"delete deletes the selection only", u"abcdef", 2, 4, EditCase::Delete, u"", u"abef", 2},
    {"backspace over a surrogate pair", u"a\U0001F600b", 3, 3, EditCase::Backspace, u"", u"ab", 1},
    {"delete over a surrogate pair", u"a\U0001F600b", 1, 1, EditCase::Delete, u"", u"ab", 1},
    {"backspace takes the last mark of a combining sequence", u"ae\u0301b", 3, 3,
     EditCase::Backspace, u"", u"aeb", 2},
    {"delete over a combining sequence", u"ae\u0301b", 1, 1, EditCase::Delete, u"", u"ab", 1},
    {"backspace takes the skin tone off an emoji", u"a\U0001F44D\U0001F3FDb", 5, 5,
     EditCase::Backspace, u"", u"a\U0001F44Db", 3},
    {"delete over a family joined by ZWJ", u"a\U0001F468\u200D\U0001F469\u200D\U0001F467b", 1, 1,
     EditCase::Delete, u"", u"ab", 1},
    {"backspace takes one regional indicator of a flag",
     u"\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7", 8, 8, EditCase::Backspace, u"",
     u"\U0001F1EF\U0001F1F5\U0001F1EB", 6},
    {"backspace after a lone low surrogate takes it alone", u"a\xDC00", 2, 2, EditCase::Backspace,
     u"", u"a", 1},
    {"word backspace deletes the word before", u"one two three", 7, 7, EditCase::WordBackspace, u"",
     u"one  three", 4},
    {"word delete deletes the word and its blanks", u"one two three", 4, 4, EditCase::WordDelete,
     u"", u"one three", 4},
    {"line delete deletes to the end", u"one two three", 4, 4, EditCase::LineDelete, u"", u"one ",
     4},
};

// Every row must end without a selection, including those where the key has nothing to delete.
TEST(EditBuffer, EditsTextAndCaret) {
    for (const EditCase& row : EditCases) {
        EditBuffer buffer = Holding(row.text, row.anchor, row.cursor);
        switch (row.action) {
        case EditCase::Insert:
            buffer.Insert(Q(row.inserted));
            break;
        case EditCase::Backspace:
            buffer.DeleteBackward(TextStep::Character);
            break;
        case EditCase::Delete:
            buffer.DeleteForward(TextStep::Character);
            break;
        case EditCase::WordBackspace:
            buffer.DeleteBackward(TextStep::Word);
            break;
        case EditCase::WordDelete:
            buffer.DeleteForward(TextStep::Word);
            break;
        case EditCase::LineDelete:
            buffer.DeleteForward(TextStep::Line);
            break;
        }
        EXPECT_EQ(S(buffer.Text()), S(Q(row.result))) << row.name;
        EXPECT_EQ(buffer.Cursor(), row.resultCursor) << row.name;
        EXPECT_FALSE(buffer.HasSelection()) << row.name;
    }
}

// --- Caret steps ---

struct StepCase {
    const char* name;
    const char16_t* text;
    // Both directions are asked from this same position, so next and previous need not undo each
    // other.
    qsizetype from;
    TextStep step;
    qsizetype next;
    qsizetype previous;
};

// Word steps see three kinds of run: blanks, ASCII punctuation and everything else. Forward, the
// rest of the current run is passed and then any blanks, so "hello, world" goes from 0 to 5, where
// the comma starts a run, and from 5 to 7. Backward, blanks are passed first and then one run, so
// 7 goes back to 5. At either end of the text a step stays where it is. Flags pair up from the
// start of their run, which is why position 4 of eight units lies between two flags.
constexpr StepCase StepCases[] = {
    {"plain character", u"abc", 1, TextStep::Character, 2, 0},
    {"surrogate pair is one character", u"a\U0001F600b", 1, TextStep::Character, 3, 0},
    {"back over a surrogate pair", u"a\U0001F600b", 3, TextStep::Character, 4, 1},
    {"combining acute stays with its letter", u"ae\u0301b", 1, TextStep::Character, 3, 0},
    {"back over a combining sequence", u"ae\u0301b", 3, TextStep::Character, 4, 1},
    {"skin tone stays with its emoji", u"a\U0001F44D\U0001F3FDb", 1, TextStep::Character, 5, 0},
    {"ZWJ family is one character", u"a\U0001F468\u200D\U0001F469\u200D\U0001F467b", 1,
     TextStep::Character, 9, 0},
    {"back over a ZWJ family", u"a\U0001F468\u200D\U0001F469\u200D\U0001F467b", 9,
     TextStep::Character, 10, 1},
    {"flags pair their regional indicators", u"\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7", 4,
     TextStep::Character, 8, 0},
    {"CR LF is one character", u"a\r\nb", 1, TextStep::Character, 3, 0},
    {"at the end a character step stays", u"ab", 2, TextStep::Character, 2, 1},
    {"at the start a character step back stays", u"ab", 0, TextStep::Character, 1, 0},
    {"word: to the start of the next word", u"one two three", 0, TextStep::Word, 4, 0},
    {"word: from inside a word", u"one two three", 5, TextStep::Word, 8, 4},
    {"word: from between words", u"one two three", 3, TextStep::Word, 4, 0},
    {"word: blanks run together", u"one   two", 4, TextStep::Word, 6, 0},
    {"word: punctuation ends a word", u"hello, world", 0, TextStep::Word, 5, 0},
    {"word: a punctuation run is a word", u"hello, world", 5, TextStep::Word, 7, 0},
    {"word: back over blanks then punctuation", u"hello, world", 7, TextStep::Word, 12, 5},
    {"word: punctuation runs of several marks", u"a...b", 1, TextStep::Word, 4, 0},
    {"word: back over a punctuation run", u"a...b", 4, TextStep::Word, 5, 1},
    {"word: a backslash and a quote are punctuation", u"a\\\"b", 1, TextStep::Word, 3, 0},
    {"word: punctuation beyond ASCII is part of a word", u"a\u3002b c", 0, TextStep::Word, 4, 0},
    {"word: at the end", u"one two", 7, TextStep::Word, 7, 4},
    {"line: to either end", u"one two", 3, TextStep::Line, 7, 0},
};

TEST(EditBuffer, StepsLandOnBoundaries) {
    // SetText leaves the caret at the end of the text, so these results come from the position
    // passed in and not from the caret.
    for (const StepCase& row : StepCases) {
        EditBuffer buffer;
        buffer.SetText(Q(row.text));
        EXPECT_EQ(buffer.Next(row.from, row.step), row.next) << row.name;
        EXPECT_EQ(buffer.Previous(row.from, row.step), row.previous) << row.name;
    }
}

struct MoveCase {
    const char* name;
    qsizetype anchor;
    qsizetype cursor;
    TextStep step;
    bool forward;
    // True is the Shift variant: the anchor stays and the selection grows or shrinks. False brings
    // the anchor to the caret.
    bool keepAnchor;
    qsizetype resultAnchor;
    qsizetype resultCursor;
};

// On "one two three".
constexpr MoveCase MoveCases[] = {
    {"right moves the caret", 1, 1, TextStep::Character, true, false, 2, 2},
    {"shift+right extends", 1, 1, TextStep::Character, true, true, 1, 2},
    {"shift+left extends back", 4, 6, TextStep::Character, false, true, 4, 5},
    {"right collapses a selection to its end", 6, 2, TextStep::Character, true, false, 6, 6},
    {"left collapses a selection to its start", 2, 6, TextStep::Character, false, false, 2, 2},
    {"ctrl+right from a selection moves from the caret", 0, 4, TextStep::Word, true, false, 8, 8},
    {"ctrl+shift+left extends by a word", 8, 8, TextStep::Word, false, true, 8, 4},
    {"shift+end selects to the end", 4, 4, TextStep::Line, true, true, 4, 13},
    {"home drops the selection", 4, 8, TextStep::Line, false, false, 0, 0},
};

// A character step without Shift does not move from the caret when text is selected, but collapses
// to the edge in its direction: anchor 6 and caret 2 go right to 6, not to 3. Word and line steps
// do start from the caret, so with 0 to 4 selected a word step right lands on 8.
TEST(EditBuffer, StepMovesCaretAndSelection) {
    for (const MoveCase& row : MoveCases) {
        EditBuffer buffer = Holding(u"one two three", row.anchor, row.cursor);
        buffer.Step(row.step, row.forward, row.keepAnchor);
        EXPECT_EQ(buffer.Anchor(), row.resultAnchor) << row.name;
        EXPECT_EQ(buffer.Cursor(), row.resultCursor) << row.name;
    }
}

// The caret sits between characters, so the highest position is the length, 3, and not the last
// index. The second move keeps the anchor at 0 while its own target is clamped.
TEST(EditBuffer, MoveCursorClampsToTheText) {
    EditBuffer buffer;
    buffer.SetText(QStringLiteral("abc"));
    buffer.MoveCursor(-5, false);
    EXPECT_EQ(buffer.Cursor(), 0);
    buffer.MoveCursor(99, true);
    EXPECT_EQ(buffer.Cursor(), 3);
    EXPECT_EQ(buffer.Anchor(), 0);
}

// --- Selecting ---

TEST(EditBuffer, SelectAllPutsTheCaretAtTheEnd) {
    // The caret starts in the middle to show that the old position plays no part in the result.
    EditBuffer buffer = Holding(u"one two", 2, 2);
    buffer.SelectAll();
    EXPECT_EQ(buffer.Anchor(), 0);
    EXPECT_EQ(buffer.Cursor(), 7);
    EXPECT_EQ(S(buffer.SelectedText()), "one two");
}

struct WordCase {
    const char* name;
    const char16_t* text;
    // Names the character to its right: 8 is the "g" of "big". At the text's end there is none,
    // and the last word is taken, as with 15 in a text of 15 characters.
    qsizetype at;
    const char* selected;
};

constexpr WordCase WordCases[] = {
    {"inside the first word", u"hello big world", 2, "hello"},
    {"on a word's first letter", u"hello big world", 6, "big"},
    {"on a word's last letter", u"hello big world", 8, "big"},
    {"at the text's end", u"hello big world", 15, "world"},
    {"inside a punctuation run", u"a...b", 2, "..."},
    {"a word next to punctuation", u"(count)", 3, "count"},
    {"a number with digits", u"beats 120 bpm", 7, "120"},
};

// Words are the same runs that word steps use, but the blanks after them are left out. The caret
// must end at the selection's end, whichever letter was hit.
TEST(EditBuffer, SelectWordAtSelectsTheWordAround) {
    for (const WordCase& row : WordCases) {
        EditBuffer buffer;
        buffer.SetText(Q(row.text));
        buffer.SelectWordAt(row.at);
        EXPECT_EQ(S(buffer.SelectedText()), row.selected) << row.name;
        EXPECT_EQ(buffer.Cursor(), buffer.SelectionEnd()) << row.name;
    }
}

// --- Undo and redo ---

void Type(EditBuffer& buffer, const char* keys) {
    // Each character is an Insert call of its own, as separate key presses would be, so any
    // grouping into one undo step comes from the buffer and not from this helper.
    for (const char* key = keys; *key != '\0'; ++key) {
        buffer.Insert(QString(QChar::fromLatin1(*key)));
    }
}

// Three inserts in a row form a single step: one Undo empties the text and leaves nothing more to
// undo, and one Redo brings back all three characters with the caret behind them.
TEST(EditBuffer, TypingUndoesInOneStep) {
    EditBuffer buffer;
    Type(buffer, "123");
    ASSERT_TRUE(buffer.Undo());
    EXPECT_EQ(S(buffer.Text()), "");
    EXPECT_EQ(buffer.Cursor(), 0);
    EXPECT_FALSE(buffer.CanUndo());
    ASSERT_TRUE(buffer.Redo());
    EXPECT_EQ(S(buffer.Text()), "123");
    EXPECT_EQ(buffer.Cursor(), 3);
    EXPECT_FALSE(buffer.CanRedo());
}

// Separate closes the current group, so "12" and "34" come back one at a time. Undo and Redo
// return false when their history is used up, which the third Undo and the third Redo check.
TEST(EditBuffer, SeparateSplitsUndoSteps) {
    EditBuffer buffer;
    Type(buffer, "12");
    buffer.Separate();
    Type(buffer, "34");
    ASSERT_TRUE(buffer.Undo());
    EXPECT_EQ(S(buffer.Text()), "12");
    ASSERT_TRUE(buffer.Undo());
    EXPECT_EQ(S(buffer.Text()), "");
    EXPECT_FALSE(buffer.Undo());
    ASSERT_TRUE(buffer.Redo());
    EXPECT_EQ(S(buffer.Text()), "12");
    ASSERT_TRUE(buffer.Redo());
    EXPECT_EQ(S(buffer.Text()), "1234");
    EXPECT_FALSE(buffer.Redo());
}

// The caret move ends the group just as Separate does. Undo puts the caret back to 0, where it was
// when "x" was typed, and not to the end of "ab".
TEST(EditBuffer, MovingTheCaretSplitsUndoSteps) {
    EditBuffer buffer;
    Type(buffer, "ab");
    buffer.MoveCursor(0, false);
    Type(buffer, "x");
    ASSERT_TRUE(buffer.Undo());
    EXPECT_EQ(S(buffer.Text()), "ab");
    EXPECT_EQ(buffer.Cursor(), 0);
}

// The undone "cd" belonged behind "ab". Once "x" stands there, redoing it would apply to a text it
// was not recorded for, so a new edit discards it.
TEST(EditBuffer, NewEditAfterUndoDropsTheRedoBranch) {
    EditBuffer buffer;
    Type(buffer, "ab");
    buffer.Separate();
    Type(buffer, "cd");
    ASSERT_TRUE(buffer.Undo());
    ASSERT_TRUE(buffer.CanRedo());
    Type(buffer, "x");
    EXPECT_FALSE(buffer.CanRedo());
    EXPECT_FALSE(buffer.Redo());
    EXPECT_EQ(S(buffer.Text()), "abx");
    ASSERT_TRUE(buffer.Undo()); // typing right after an undo joins the typing before it
    EXPECT_EQ(S(buffer.Text()), "");
    EXPECT_FALSE(buffer.CanUndo());
}

struct RestoreCase {
    const char* name;
    qsizetype anchor;
    qsizetype cursor;
};

constexpr RestoreCase RestoreCases[] = {
    {"forward selection", 0, 5},
    {"backward selection", 5, 0},
    {"caret only", 3, 3},
};

// With "hello" selected, typing gives "xy world" and the backspace "x world"; the first Undo
// returns to "xy world" and the second to "hello world". The second one covers both the replaced
// selection and the two letters. Anchor and caret are checked separately because a backward
// selection must come back backward.
TEST(EditBuffer, UndoRestoresCaretAndSelection) {
    for (const RestoreCase& row : RestoreCases) {
        EditBuffer buffer = Holding(u"hello world", row.anchor, row.cursor);
        Type(buffer, "xy");
        buffer.DeleteBackward(TextStep::Character);
        ASSERT_TRUE(buffer.Undo()) << row.name; // the deletion: a step of its own
        // Counts "xy" instead of comparing the whole text, since the caret-only row has it inside
        // the word, as "helxylo world".
        EXPECT_EQ(buffer.Text().count(QStringLiteral("xy")), 1) << row.name;
        ASSERT_TRUE(buffer.Undo()) << row.name;
        EXPECT_EQ(S(buffer.Text()), "hello world") << row.name;
        EXPECT_EQ(buffer.Anchor(), row.anchor) << row.name;
        EXPECT_EQ(buffer.Cursor(), row.cursor) << row.name;
    }
}

TEST(EditBuffer, SetTextClearsHistory) {
    EditBuffer buffer;
    Type(buffer, "ab");
    buffer.Separate();
    Type(buffer, "c");
    // Leaves "ab" to undo and "c" to redo, so that SetText has something to clear in both
    // directions.
    ASSERT_TRUE(buffer.Undo());
    buffer.SetText(QStringLiteral("new"));
    EXPECT_FALSE(buffer.CanUndo());
    EXPECT_FALSE(buffer.CanRedo());
    EXPECT_FALSE(buffer.Undo());
    EXPECT_FALSE(buffer.Redo());
    EXPECT_EQ(S(buffer.Text()), "new");
    EXPECT_EQ(buffer.Cursor(), 3);
    EXPECT_FALSE(buffer.HasSelection());
    // The edits made before SetText were never collected. They must go with the old text, since
    // their positions mean nothing in the new one, and the replacement itself is not reported
    // either.
    EXPECT_TRUE(buffer.TakeChanges().empty());
}

// --- What assistive technology is told ---

void ExpectChanges(const std::vector<EditBuffer::Change>& changes,
                   const std::vector<EditBuffer::Change>& expected, const char* what) {
    // A difference in size leaves this helper at once, so the loop does not index past the end of
    // the shorter list. The calling test carries on.
    ASSERT_EQ(changes.size(), expected.size()) << what;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].position, expected[i].position) << what << " #" << i;
        EXPECT_EQ(S(changes[i].removed), S(expected[i].removed)) << what << " #" << i;
        EXPECT_EQ(S(changes[i].inserted), S(expected[i].inserted)) << what << " #" << i;
    }
}

TEST(EditBuffer, TakeChangesReportsEachReplacementOnce) {
    EditBuffer buffer = Holding(u"hello world", 6, 11);
    buffer.Insert(QStringLiteral("all"));
    buffer.MoveCursor(0, false);
    buffer.DeleteForward(TextStep::Character);
    // Each position refers to the text as the changes before it left it, and they are listed in
    // the order they were made. The caret move between the two edits adds no entry.
    ExpectChanges(buffer.TakeChanges(), {{6, "world", "all"}, {0, "h", ""}}, "edits");
    // TakeChanges empties the list it returns, so a second call has nothing to give. The checks
    // after each Undo and Redo below depend on this, as each expects only its own change.
    EXPECT_TRUE(buffer.TakeChanges().empty());

    ASSERT_TRUE(buffer.Undo());
    // Undo is reported as an ordinary replacement with removed and inserted exchanged: the "h"
    // deleted at 0 is now inserted at 0.
    ExpectChanges(buffer.TakeChanges(), {{0, "", "h"}}, "undo");
    ASSERT_TRUE(buffer.Undo());
    ExpectChanges(buffer.TakeChanges(), {{6, "all", "world"}}, "second undo");
    ASSERT_TRUE(buffer.Redo());
    ExpectChanges(buffer.TakeChanges(), {{6, "world", "all"}}, "redo");
}

// One Undo takes back two inserts and reports both, the latest first. The order matters to whoever
// replays them: "b" is removed at 1 while "a" still stands before it, and then "a" at 0.
TEST(EditBuffer, GroupedUndoReportsEveryReplacementInOrder) {
    EditBuffer buffer;
    Type(buffer, "ab");
    // Throws away the reports of the typing itself, so that only those of the Undo remain to be
    // compared.
    static_cast<void>(buffer.TakeChanges());
    ASSERT_TRUE(buffer.Undo());
    ExpectChanges(buffer.TakeChanges(), {{1, "b", ""}, {0, "a", ""}}, "undo of typing");
}

// A backspace at the start, an empty insert without a selection and a step that only selects all
// leave the text as it was. None of them may leave a report or an undo step, or a user would have
// to press undo with no visible effect.
TEST(EditBuffer, NothingChangedReportsNothing) {
    EditBuffer buffer = Holding(u"abc", 0, 0);
    buffer.DeleteBackward(TextStep::Character);
    buffer.Insert({});
    buffer.Step(TextStep::Word, true, true);
    EXPECT_TRUE(buffer.TakeChanges().empty());
    EXPECT_FALSE(buffer.CanUndo());
}

// --- Grapheme steps in long texts ---

// Next and Previous from every boundary of the text agree with a finder over the whole text.
void ExpectWholeTextBoundaries(const QString& text, const char* name) {
    EditBuffer buffer;
    buffer.SetText(text);
    const std::vector<qsizetype> boundaries = Boundaries(text);
    // Walks neighbouring pairs, so both ends of the text are covered. The bound is written as i +
    // 1 because size() - 1 would wrap around for an unsigned zero.
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        // The assertion leaves this helper at the first mismatch, which keeps one wrong boundary
        // in a long text from flooding the output. The remaining rows of the table still run.
        ASSERT_EQ(buffer.Next(boundaries[i], TextStep::Character), boundaries[i + 1])
            << name << ": next from " << boundaries[i];
        ASSERT_EQ(buffer.Previous(boundaries[i + 1], TextStep::Character), boundaries[i])
            << name << ": previous from " << boundaries[i + 1];
    }
}

QString Repeated(const char16_t* piece, qsizetype times) {
    return Q(piece).repeated(times);
}

struct LongCase {
    const char* name;
    const char16_t* before;
    // The repeated piece, which need not be a cluster by itself: a combining acute repeated 300
    // times joins the letter before it into one cluster of 301 units. After a carriage return or a
    // line feed it cannot join, and the marks form a cluster of their own.
    const char16_t* cluster;
    // Sets how far a search has to look. With 254 marks after one letter, the skin tone's two
    // units fall at 255 and 256. In a long run of flags, the pairing depends on how many
    // indicators come before, which a slice starting in mid-run does not show.
    qsizetype repeats;
    const char16_t* after;
};

// A letter with many combining marks is one cluster however long it grows.
constexpr LongCase LongCases[] = {
    {"a short mixed text", u"ab\U0001F600e\u0301 \U0001F1EF\U0001F1F5", u"x", 1,
     u"\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469\u200D\U0001F467z\r\n"},
    {"a cluster longer than the slice", u"ab", u"\u0301", 300, u"cd"},
    {"a cluster several slices long", u"a", u"\u0301", 1000, u"b"},
    {"a skin tone across the slice's end", u"a", u"\u0301", 254, u"\U0001F3FBb"},
    {"a long run of flags", u"x", u"\U0001F1EF\U0001F1F5", 300, u"y"},
    {"a long ZWJ chain", u"x", u"\U0001F468\u200D", 200, u"\U0001F467y"},
    {"a long run of emoji", u"x", u"\U0001F600", 400, u"y"},
    {"marks after a control character start a cluster of their own", u"a\r", u"\u0301", 300, u"b"},
    {"marks after a line feed", u"a\n", u"\u0300\u036F", 150, u"\n"},
    {"marks at the very start", u"", u"\u0301", 300, u"x"},
    {"marks on a digit, then a mark of another block", u"7", u"\u0301", 300, u"\u20DDz"},
    {"marks on a letter beyond the BMP", u"\U00010400", u"\u0301", 300, u"z"},
    {"one mark between letters", u"ae", u"\u0301", 1, u"b\u0301"},
};

TEST(EditBuffer, GraphemeStepsMatchAFinderOverTheWholeText) {
    for (const LongCase& row : LongCases) {
        ExpectWholeTextBoundaries(Q(row.before) + Repeated(row.cluster, row.repeats) + Q(row.after),
                                  row.name);
    }
}

// The cluster has 301 units. Backspace takes one mark and leaves 300, still a single cluster, so
// one Delete from the start must empty the text.
TEST(EditBuffer, DeleteTakesAClusterLongerThanTheSliceAndBackspaceItsLastMark) {
    const QString cluster = QStringLiteral("a") + Repeated(u"\u0301", 300);
    EditBuffer buffer;
    buffer.SetText(cluster);
    buffer.DeleteBackward(TextStep::Character);
    // The mark is a single UTF-16 unit, so dropping one unit from the expected string drops
    // exactly that mark.
    EXPECT_EQ(S(buffer.Text()), S(cluster.chopped(1)));
    buffer.MoveCursor(0, false);
    buffer.DeleteForward(TextStep::Character);
    EXPECT_EQ(S(buffer.Text()), "");
}

TEST(EditBuffer, GraphemeStepsInsideAMillionCharacters) {
    constexpr qsizetype Half = 500'000;
    const QString filler(Half, u'x');
    // Two clusters: "e" with its accent has 2 units, and the family has three emoji of 2 units and
    // two joiners, 8 in all. The boundaries are therefore Half, Half + 2 and Half + 10, and the
    // whole text has 1,000,010 units.
    const QString cluster = Q(u"e\u0301\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString text = filler + cluster + filler;
    ASSERT_GE(text.size(), 1'000'000);
    EditBuffer buffer;
    buffer.SetText(text);
    EXPECT_EQ(buffer.Next(Half, TextStep::Character), Half + 2);
    EXPECT_EQ(buffer.Next(Half + 2, TextStep::Character), Half + 10);
    EXPECT_EQ(buffer.Previous(Half + 10, TextStep::Character), Half + 2);
    EXPECT_EQ(buffer.Previous(Half + 2, TextStep::Character), Half);
    // At the far end the steps work on plain filler, where a cluster is one unit and no text
    // follows to look at.
    EXPECT_EQ(buffer.Previous(text.size(), TextStep::Character), text.size() - 1);
    EXPECT_EQ(buffer.Next(text.size() - 1, TextStep::Character), text.size());
    buffer.MoveCursor(Half + 2, false);
    buffer.DeleteForward(TextStep::Character);
    // The family goes as a whole, all 8 units, and the caret stays in front of the gap.
    EXPECT_EQ(buffer.Text().size(), text.size() - 8);
    EXPECT_EQ(buffer.Cursor(), Half + 2);
}

} // namespace
