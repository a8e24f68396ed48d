// The edit box against Qt's own line edit as the oracle: what each shows for
// every character, and what each leaves after the same keys (text, caret,
// selection, clipboard and primary selection). Under X11 the keys are X11's
// and the primary selection is compared; offscreen Qt has neither. The oracle is
// Qt 6.4's line edit (6.4.2 on Debian 12). Four differences are named where they
// are tested: the caret's place may lie 2 pixels from Qt's, the menu's action
// names are compared only with a Qt that sets them, a pasted text keeps only its
// first line, and Shift+F10 opens the menu; the last two follow the Windows
// program's edit control.

#include "platform/widgets/qt/DisplayText.h"
#include "platform/widgets/qt/LineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace quendal;
using namespace quendal::qt;
using namespace std::literals;

namespace {

QString ToQString(std::u16string_view text) {
    // The length is passed along because the text may hold a NUL, at which a search for the
    // terminator would stop.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// What Qt's line edit draws for a text (of at most its longest length, 32767).
QString ShownByQt(const QString& text) {
    QLineEdit oracle;
    oracle.setText(text);
    return oracle.displayText();
}

struct ShownCase {
    const char* name;
    // A view rather than a pointer, so that a NUL inside the text does not end it.
    std::u16string_view text;
    std::u16string_view shown;
};

// In the first row the octal escape ends after three digits, so the text is "1", NUL and "2",
// three units. Each replaced character becomes one blank, which keeps the shown text as long as
// the real one and lets caret places serve for both.
constexpr ShownCase ShownCases[] = {
    {"NUL", u"1\0002"sv, u"1 2"sv},
    {"bell and backspace", u"\u0007\u0008"sv, u"  "sv},
    {"tab stays", u"1\t2"sv, u"1\t2"sv},
    {"line feed, vertical tab, form feed, carriage return", u"\n\u000B\u000C\r"sv, u"    "sv},
    {"escape and unit separator", u"\u001B\u001F"sv, u"  "sv},
    {"space and DEL stay", u" \u007F"sv, u" \u007F"sv},
    {"next line stays", u"\u0085"sv, u"\u0085"sv},
    {"line and paragraph separators", u"\u2028\u2029"sv, u"  "sv},
    {"object replacement character", u"a\uFFFCb"sv, u"a b"sv},
    {"zero-width space stays", u"\u200B"sv, u"\u200B"sv},
    {"digits and letters stay", u"12.5x"sv, u"12.5x"sv},
};

TEST(LineEditDifferential, ShowsEachCharacterAsQtsLineEditDoes) {
    for (const ShownCase& row : ShownCases) {
        const QString text = ToQString(row.text);
        EXPECT_EQ(DisplayText(text), ToQString(row.shown)) << row.name;
        // Checked apart from the table: if this alone fails, the Qt in use draws the character in
        // another way than the table says.
        EXPECT_EQ(DisplayText(text), ShownByQt(text)) << row.name << ": Qt's line edit differs";
    }
}

// Every UTF-16 unit at once, so no character outside the table is drawn differently.
TEST(LineEditDifferential, ShowsEveryCodeUnitAsQtsLineEditDoes) {
    QString every;
    // Runs from 1 to 0xFFFF and ends when the 16-bit counter wraps to 0. NUL is left to the table
    // above.
    for (char16_t unit = 1; unit != 0; ++unit) {
        every += QChar(unit);
    }
    const QString ours = DisplayText(every);
    QString qts;
    // The 65535 units are more than one line edit holds, so Qt gets them in pieces: two of 32767
    // and a last one of a single unit.
    for (qsizetype at = 0; at < every.size(); at += QLineEdit().maxLength()) {
        qts += ShownByQt(every.mid(at, QLineEdit().maxLength()));
    }
    // The comparison goes by index, so a difference in length has to stop the test first.
    ASSERT_EQ(ours.size(), qts.size());
    for (qsizetype at = 0; at < ours.size(); ++at) {
        EXPECT_EQ(ours.at(at), qts.at(at))
            << "U+" << std::hex << static_cast<unsigned>(every.at(at).unicode());
    }
}

// --- Keys, the clipboard and the primary selection, and undo ---

// One step of a scenario: text typed key by key, one key with its modifiers, an input
// method's event (a composition with its caret at its end, or a commit), a new text set by
// the program, a click at the box's left edge, or a new text on the clipboard.
struct Step {
    enum class Kind { Type, Press, Compose, Commit, SetText, ClickAtStart, Clip };
    Kind kind;
    // Used by every kind but Press and ClickAtStart. The empty defaults here and on key let the
    // helpers below name only what their kind needs.
    std::u16string_view text{};
    QKeyCombination key{};
};

Step Type(std::u16string_view text) {
    return {Step::Kind::Type, text};
}

Step Press(QKeyCombination key) {
    return {Step::Kind::Press, {}, key};
}

// An input method event carries the whole composition, so a second Compose replaces the first
// instead of adding to it.
Step Compose(std::u16string_view preedit) {
    return {Step::Kind::Compose, preedit};
}

Step Commit(std::u16string_view text) {
    return {Step::Kind::Commit, text};
}

Step SetText(std::u16string_view text) {
    return {Step::Kind::SetText, text};
}

Step ClickAtStart() {
    return {Step::Kind::ClickAtStart};
}

Step Clip(std::u16string_view text) {
    return {Step::Kind::Clip, text};
}

// What a scenario leaves behind, read the same way from both editors.
struct Outcome {
    QString text;
    qsizetype cursor = 0;
    // With no selection, start and end both equal the caret, the form into which RunOnQt also
    // brings Qt's answer.
    qsizetype selectionStart = 0;
    qsizetype selectionEnd = 0;
    QString clipboard;
    QString primary; ///< the primary selection, where the platform has one
    // Lets one EXPECT_EQ compare the whole state, so a scenario cannot pass on its text while its
    // clipboard differs.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest prints a failed Outcome through this operator; without it the message would be of
// little use.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "text \"" << o.text.toStdString() << "\", caret " << o.cursor << ", selection "
               << o.selectionStart << '-' << o.selectionEnd << ", clipboard \""
               << o.clipboard.toStdString() << "\", primary \"" << o.primary.toStdString() << '"';
}

// Types a text one code point per key, as a keyboard or an input method's commit would.
void TypeText(QWidget& editor, const QString& text) {
    for (qsizetype at = 0; at < text.size();) {
        // A high surrogate with a unit after it goes out together with that unit, so an emoji is
        // one key, while a letter and its combining accent are two. A high surrogate at the very
        // end is sent alone.
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        // The key code is 0, so an editor has to go by the event's text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(at, length));
        QApplication::sendEvent(&editor, &press);
        at += length;
    }
}

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Ctrl = Qt::ControlModifier;

// The clipboard and primary selection each scenario starts with.
const QString ClipboardText = QStringLiteral("clip");
// Differs from the clipboard's text, so that a paste from the wrong place shows in the outcome.
const QString PrimaryText = QStringLiteral("primary");

// The rows give no expected results: what Qt's line edit leaves after the same steps is the
// expectation. A new row therefore needs nothing but its name and its steps.
const Scenario Scenarios[] = {
    // Keys that select, copy and paste.
    {"shift+left selects into the primary selection",
     {Type(u"12345"), Press(Shift | Qt::Key_Left), Press(Shift | Qt::Key_Left)}},
    {"shift+home selects into the primary selection",
     {Type(u"12 34"), Press(Qt::Key_Left), Press(Shift | Qt::Key_Home)}},
    {"ctrl+shift+left selects a word", {Type(u"12 34"), Press(Ctrl | Shift | Qt::Key_Left)}},
    {"select all", {Type(u"12 34"), Press(Ctrl | Qt::Key_A)}},
    {"copy", {Type(u"12345"), Press(Shift | Qt::Key_Left), Press(Ctrl | Qt::Key_C)}},
    {"cut", {Type(u"12345"), Press(Shift | Qt::Key_Home), Press(Ctrl | Qt::Key_X)}},
    {"paste", {Type(u"12"), Press(Ctrl | Qt::Key_V)}},
    {"shift+insert pastes the clipboard", {Type(u"12"), Press(Shift | Qt::Key_Insert)}},
    {"ctrl+shift+insert", {Type(u"12"), Press(Ctrl | Shift | Qt::Key_Insert)}},
    {"paste replaces the selection",
     {Type(u"12345"), Press(Shift | Qt::Key_Left), Press(Ctrl | Qt::Key_V)}},
    // Deleting to the end of the line or the whole line.
    {"ctrl+u", {Type(u"12 345.6 78"), Press(Ctrl | Qt::Key_U)}},
    {"ctrl+k after the first digit",
     {Type(u"12 345.6 78"), Press(Qt::Key_Home), Press(Qt::Key_Right), Press(Ctrl | Qt::Key_K)}},
    {"ctrl+k at the end", {Type(u"12"), Press(Ctrl | Qt::Key_K)}},
    {"ctrl+k with a selection",
     {Type(u"12345"), Press(Qt::Key_Home), Press(Shift | Qt::Key_Right), Press(Ctrl | Qt::Key_K)}},
    {"ctrl+u then undo", {Type(u"12 34"), Press(Ctrl | Qt::Key_U), Press(Ctrl | Qt::Key_Z)}},
    // Undo steps: typing and deleting are separate steps.
    {"type, move, type, delete twice, undo",
     {Type(u"12"), Press(Qt::Key_Home), Press(Qt::Key_End), Type(u"34"), Press(Qt::Key_Backspace),
      Press(Qt::Key_Backspace), Press(Ctrl | Qt::Key_Z)}},
    {"type, end, type, delete, type, undo",
     {Type(u"12"), Press(Qt::Key_End), Type(u"34"), Press(Qt::Key_Backspace), Type(u"5"),
      Press(Ctrl | Qt::Key_Z)}},
    {"type, delete, type, undo twice",
     {Type(u"12"), Press(Qt::Key_Backspace), Type(u"34"), Press(Ctrl | Qt::Key_Z),
      Press(Ctrl | Qt::Key_Z)}},
    {"delete forward then undo",
     {Type(u"1234"), Press(Qt::Key_Home), Press(Qt::Key_Delete), Press(Qt::Key_Delete), Type(u"9"),
      Press(Ctrl | Qt::Key_Z)}},
    {"typing after an undo joins the typing before",
     {Type(u"12"), Press(Qt::Key_Backspace), Press(Ctrl | Qt::Key_Z), Type(u"3"),
      Press(Ctrl | Qt::Key_Z)}},
    {"typing over a selection, then undo",
     {Type(u"12 34"), Press(Shift | Qt::Key_Left), Type(u"56"), Press(Ctrl | Qt::Key_Z)}},
    {"cut then type, then undo",
     {Type(u"1234"), Press(Shift | Qt::Key_Left), Press(Ctrl | Qt::Key_X), Type(u"5"),
      Press(Ctrl | Qt::Key_Z)}},
    {"paste is a step of its own",
     {Type(u"12"), Press(Ctrl | Qt::Key_V), Type(u"3"), Press(Ctrl | Qt::Key_Z)}},
    {"word deletion, then typing, undone together",
     {Type(u"12 34"), Press(Ctrl | Qt::Key_Backspace), Type(u"5"), Press(Ctrl | Qt::Key_Z)}},
    {"undo then redo",
     {Type(u"12"), Press(Qt::Key_Left), Type(u"3"), Press(Ctrl | Qt::Key_Z),
      Press(Ctrl | Shift | Qt::Key_Z)}},
    // Combining sequences and surrogate pairs.
    {"backspace after a combining accent removes the accent",
     {Type(u"e\u0301"), Press(Qt::Key_Backspace)}},
    {"backspace after two combining marks removes the last",
     {Type(u"a\u0323\u0302"), Press(Qt::Key_Backspace)}},
    {"backspace after an emoji removes both halves",
     {Type(u"a\U0001F600"), Press(Qt::Key_Backspace)}},
    {"backspace after an emoji with a skin tone",
     {Type(u"a\U0001F44D\U0001F3FD"), Press(Qt::Key_Backspace)}},
    {"backspace after a flag", {Type(u"\U0001F1EF\U0001F1F5"), Press(Qt::Key_Backspace)}},
    {"delete before an accented letter removes the cluster",
     {Type(u"e\u0301x"), Press(Qt::Key_Home), Press(Qt::Key_Delete)}},
    {"left over an accented letter skips the cluster",
     {Type(u"e\u0301x"), Press(Qt::Key_Left), Press(Qt::Key_Left), Type(u"y")}},
    // The keys that set the paragraph's direction.
    {"right to left, right steps back",
     {Type(u"12345"), Press(Qt::Key_Direction_R), Press(Qt::Key_Right), Type(u"6")}},
    {"right to left, shift+left selects on",
     {Type(u"12345"), Press(Qt::Key_Home), Press(Qt::Key_Direction_R),
      Press(Shift | Qt::Key_Left)}},
    {"right to left, ctrl+right steps a word back",
     {Type(u"12 34"), Press(Qt::Key_Direction_R), Press(Ctrl | Qt::Key_Right)}},
    // Right-to-left text: the paragraph takes its direction from the text.
    {"four arabic letters, right steps back",
     {Type(u"\u0645\u0631\u062D\u0628"), Press(Qt::Key_Right), Press(Qt::Key_Right),
      Press(Qt::Key_Right)}},
    {"arabic after digits, left steps on",
     {Type(u"12 \u0645\u0631"), Press(Qt::Key_Home), Press(Qt::Key_Left), Press(Qt::Key_Left)}},
    {"latin before arabic stays left to right",
     {Type(u"ab \u0645\u0631"), Press(Qt::Key_Home), Press(Qt::Key_Right)}},
    {"back to left to right",
     {Type(u"12345"), Press(Qt::Key_Direction_R), Press(Qt::Key_Direction_L), Press(Qt::Key_Left),
      Type(u"6")}},
    // Input methods.
    {"a composition is not the text until committed",
     {Type(u"12"), Compose(u"k"), Compose(u"\u304B")}},
    {"a commit ends the composition at the caret",
     {Type(u"12"), Compose(u"k"), Compose(u"\u304B"), Commit(u"\u9999"), Type(u"3")}},
    {"composing replaces the selection",
     {Type(u"12345"), Press(Shift | Qt::Key_Left), Press(Shift | Qt::Key_Left), Compose(u"k"),
      Commit(u"x")}},
    {"a commit after a new text lands at its end",
     {Type(u"12"), Compose(u"k"), SetText(u"345"), Commit(u"x")}},
    {"a click outside the composition moves on without it",
     {Type(u"12"), Compose(u"k"), ClickAtStart(), Commit(u"x")}},
    {"undo after a commit", {Type(u"12"), Compose(u"k"), Commit(u"x"), Press(Ctrl | Qt::Key_Z)}},
};

class LineEditDifferentialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Large enough for both editors one above the other: Qt's covers y 10 to 33, ours 44 to
        // 67.
        window_.resize(320, 80);
        oracle_ = new QLineEdit(&window_);
        oracle_->setGeometry(10, 10, 200, 24);
        ours_ = new LineEdit(&window_);
        ours_->setGeometry(10, 44, 200, 24);
        window_.show();
        window_.activateWindow();
        // Keyboard focus needs an active window. A fatal failure in SetUp keeps the test's body
        // from running, so no scenario is compared without the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    // Runs a scenario on an empty editor, from the same clipboard and primary selection.
    static void Run(QWidget& editor, const Scenario& scenario) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Put back before every run, since copy and cut rows would otherwise hand their text on to
        // the next editor.
        clipboard->setText(ClipboardText, QClipboard::Clipboard);
        // Platforms without a primary selection keep the clipboard alone; Read leaves the primary
        // text empty there for both editors.
        if (clipboard->supportsSelection()) {
            clipboard->setText(PrimaryText, QClipboard::Selection);
        }
        editor.setFocus(Qt::OtherFocusReason);
        for (const Step& step : scenario.steps) {
            Take(editor, step);
        }
    }

    static void Take(QWidget& editor, const Step& step) {
        const QString text = ToQString(step.text);
        switch (step.kind) {
        case Step::Kind::Type:
            TypeText(editor, text);
            break;
        case Step::Kind::Press:
            QTest::keyClick(&editor, step.key.key(), step.key.keyboardModifiers());
            break;
        case Step::Kind::Compose: {
            QInputMethodEvent event(
                text, {{QInputMethodEvent::Cursor, static_cast<int>(text.size()), 1, QVariant()}});
            QApplication::sendEvent(&editor, &event);
            break;
        }
        case Step::Kind::Commit: {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(&editor, &event);
            break;
        }
        case Step::Kind::SetText:
            if (auto* ours = dynamic_cast<LineEdit*>(&editor)) {
                ours->SetText(text);
            } else {
                static_cast<QLineEdit&>(editor).setText(text);
            }
            break;
        case Step::Kind::ClickAtStart:
            QTest::mouseClick(&editor, Qt::LeftButton, {}, QPoint(3, editor.height() / 2));
            break;
        case Step::Kind::Clip:
            QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
            break;
        }
    }

    // The editor's state with the clipboard's and the primary selection's texts.
    static Outcome Read(const QString& text, qsizetype cursor, qsizetype start, qsizetype end) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        // An empty text stands in on platforms without a primary selection, so this field compares
        // equal there.
        const QString primary =
            clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString();
        return {text, cursor, start, end, clipboard->text(QClipboard::Clipboard), primary};
    }

    // Each scenario starts on a new editor: no text, history or direction left from the last.
    Outcome RunOnQt(const Scenario& scenario) {
        // Deleting a child takes it off its parent's list, so the window will not delete it a
        // second time.
        delete oracle_;
        oracle_ = new QLineEdit(&window_);
        oracle_->setGeometry(10, 10, 200, 24);
        // A child added to a window already on screen stays hidden until it is shown, and a hidden
        // widget cannot take the focus that Run sets.
        oracle_->show();
        Run(*oracle_, scenario);
        // QLineEdit reports -1 as the start when nothing is selected. The caret's place is used
        // instead, to match what EditBuffer reports.
        const qsizetype start =
            oracle_->hasSelectedText() ? oracle_->selectionStart() : oracle_->cursorPosition();
        // The clipboard is read right here, before a run on the other editor resets it.
        return Read(oracle_->text(), oracle_->cursorPosition(), start,
                    start + oracle_->selectedText().size());
    }

    Outcome RunOnOurs(const Scenario& scenario) {
        delete ours_;
        ours_ = new LineEdit(&window_);
        ours_->setGeometry(10, 44, 200, 24);
        ours_->show();
        Run(*ours_, scenario);
        // Refers into the editor, so it holds until the next RunOnOurs deletes that editor.
        const EditBuffer& buffer = ours_->Buffer();
        return Read(buffer.Text(), buffer.Cursor(), buffer.SelectionStart(), buffer.SelectionEnd());
    }

    // Parent and owner of both editors; the two pointers merely follow the latest ones made.
    QWidget window_;
    QLineEdit* oracle_ = nullptr;
    LineEdit* ours_ = nullptr;
};

TEST_F(LineEditDifferentialTest, KeysClipboardsAndUndoActAsInQtsLineEdit) {
    if (!QGuiApplication::clipboard()->supportsSelection()) {
        // Leaves a note in the test's report, so that a pass on such a platform is not read as a
        // check of the primary selection.
        RecordProperty("primary", "not compared: this platform has no primary selection");
    }
    for (const Scenario& scenario : Scenarios) {
        // The order in which the two arguments are evaluated is not fixed. It does not matter,
        // because each run starts with a new editor and a reset clipboard and reads its outcome
        // before returning.
        EXPECT_EQ(RunOnOurs(scenario), RunOnQt(scenario)) << scenario.name;
    }
}

// Whether the caret is drawn: what the caret's place shows changes when the window's focus
// leaves for a moment (the selection keeps its colours, the caret goes).
bool CaretDrawn(QWidget& editor) {
    const QRect caret = editor.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QImage shown = editor.grab().toImage();
    // Given as the window losing its focus because QLineEdit drops its selection for most other
    // reasons. The change in the selection's colours would then pass for a caret.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&editor, &out);
    const QImage hidden = editor.grab().toImage();
    // Undoes the made-up loss of focus, so the editor is left as it was found.
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&editor, &in);
    const int middle = caret.x() + caret.width() / 2;
    // The reported rectangle can be wider than the caret's stroke, so the middle column and its
    // neighbours are searched. One differing pixel is enough.
    for (int x = middle - 1; x <= middle + 1; ++x) {
        for (int y = caret.top(); y <= caret.bottom(); ++y) {
            if (shown.pixel(x, y) != hidden.pixel(x, y)) {
                return true;
            }
        }
    }
    return false;
}

const Scenario CaretScenarios[] = {
    {"no selection", {Type(u"12345"), Press(Qt::Key_Left)}},
    {"a selection to the right",
     {Type(u"12345"), Press(Qt::Key_Home), Press(Shift | Qt::Key_Right),
      Press(Shift | Qt::Key_Right)}},
    {"a selection to the left", {Type(u"12345"), Press(Shift | Qt::Key_Left)}},
    {"everything selected", {Type(u"12345"), Press(Ctrl | Qt::Key_A)}},
};

TEST_F(LineEditDifferentialTest, TheCaretShowsAsInQtsLineEdit) {
    for (const Scenario& scenario : CaretScenarios) {
        RunOnQt(scenario);
        const bool shownByQt = CaretDrawn(*oracle_); // while it has the focus
        // Comes after the look at Qt's editor, since running a scenario here moves the focus away
        // from it.
        RunOnOurs(scenario);
        // Guards the comparison below: if no caret could be seen in Qt's line edit, two blank
        // results would agree and prove nothing.
        EXPECT_TRUE(shownByQt) << scenario.name << ": Qt's line edit";
        EXPECT_EQ(CaretDrawn(*ours_), shownByQt) << scenario.name;
    }
}

struct SizeCase {
    const char* name;
    const char* style;
    // Small and large sizes are both needed: at 6 px the text is lower than the icon's height,
    // which then decides the box's height.
    int pixelSize;
    bool bold;
};

constexpr SizeCase SizeCases[] = {
    {"Fusion, 13 px", "Fusion", 13, false},
    {"Fusion, 32 px bold", "Fusion", 32, true},
    {"Fusion, 6 px: the icon's height rules", "Fusion", 6, false},
    {"Windows, 16 px", "Windows", 16, false},
};

TEST_F(LineEditDifferentialTest, AsksForTheSizesQtsLineEditAsksFor) {
    for (const SizeCase& row : SizeCases) {
        // setStyle does not take ownership, so the style is held here for the length of the round.
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(row.style)));
        ASSERT_NE(style, nullptr) << row.style;
        QFont font = window_.font();
        font.setPixelSize(row.pixelSize);
        font.setBold(row.bold);
        // The casts give the list one element type, as the two pointers differ.
        for (QWidget* editor : {static_cast<QWidget*>(oracle_), static_cast<QWidget*>(ours_)}) {
            editor->setStyle(style.get());
            editor->setFont(font);
        }
        EXPECT_EQ(ours_->sizeHint(), oracle_->sizeHint()) << row.name;
        EXPECT_EQ(ours_->minimumSizeHint(), oracle_->minimumSizeHint()) << row.name;
        for (QWidget* editor : {static_cast<QWidget*>(oracle_), static_cast<QWidget*>(ours_)}) {
            // Takes the style off both editors before the unique_ptr deletes it at the end of the
            // round; they outlive it and must not go on pointing at it.
            editor->setStyle(nullptr);
        }
    }
}

// --- The context menu ---

// An icon theme holding every icon an editing menu asks for, made for the test.
class EditingIconTheme {
public:
    // The settings are the application's own, so the old paths and name are saved before the body
    // replaces them.
    EditingIconTheme() : paths_(QIcon::themeSearchPaths()), name_(QIcon::themeName()) {
        QDir root(folder_.path());
        root.mkpath(QStringLiteral("test/16x16/actions"));
        QFile index(root.filePath(QStringLiteral("test/index.theme")));
        index.open(QIODevice::WriteOnly);
        // The theme's index has to list the directory, or the images in it would not be found as
        // icons.
        index.write("[Icon Theme]\nName=test\nDirectories=16x16/actions\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n");
        index.close();
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // Entry compares icons by name, and a name is there to compare only if the theme has the
        // icon.
        for (const char* name : {"edit-undo", "edit-redo", "edit-cut", "edit-copy", "edit-paste",
                                 "edit-delete", "edit-select-all"}) {
            image.save(root.filePath(QStringLiteral("test/16x16/actions/%1.png").arg(name)));
        }
        QIcon::setThemeSearchPaths({folder_.path()});
        QIcon::setThemeName(QStringLiteral("test"));
    }
    ~EditingIconTheme() {
        // Runs before the members are destroyed, so the search paths no longer name the temporary
        // folder when it is removed.
        QIcon::setThemeName(name_);
        QIcon::setThemeSearchPaths(paths_);
    }
    // A copy would put the saved settings back a second time, perhaps while another theme is in
    // use.
    EditingIconTheme(const EditingIconTheme&) = delete;
    EditingIconTheme& operator=(const EditingIconTheme&) = delete;

private:
    QTemporaryDir folder_;
    QStringList paths_;
    QString name_;
};

// One menu entry as a user and a style see it: its label, shortcut, icon and state, and its
// name when names are compared.
QString Entry(const QAction& action, bool named) {
    if (action.isSeparator()) {
        return QStringLiteral("----");
    }
    // Qt's line edit writes the shortcut into the label; it shows the same.
    const QString label = action.text().section(u'\t', 0, 0);
    // A label "Cu&t" with a tab and "Ctrl+X" after it splits into the two parts. Without a tab
    // this part is empty, and the action's own shortcut is taken in the same native spelling.
    QString shortcut = action.text().section(u'\t', 1);
    if (shortcut.isEmpty()) {
        shortcut = action.shortcut().toString(QKeySequence::NativeText);
    }
    // The texts go into one call of arg, which fills all places at once, so a percent sign in a
    // label is not taken for a place.
    return QStringLiteral("%1 \"%2\" %3 icon %4 %5")
        .arg(named ? action.objectName() : QString(), label, shortcut, action.icon().name(),
             action.isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
}

QStringList Entries(const QMenu& menu, bool named) {
    // The menu's own name leads the list and is compared whether or not the actions' names are.
    QStringList entries{menu.objectName()};
    for (const QAction* action : menu.actions()) {
        entries.append(Entry(*action, named));
    }
    return entries;
}

// Qt's line edit names its menu's actions from Qt 6.5 on; before, names are not compared.
bool NamesItsActions(const QMenu& menu) {
    const QList<QAction*> actions = menu.actions();
    // One named action is enough to turn the comparison of names on for both menus.
    return std::any_of(actions.begin(), actions.end(),
                       [](const QAction* action) { return !action->objectName().isEmpty(); });
}

// Chosen for what enables the entries: whether there is text, a selection, and something to undo
// or redo.
const Scenario MenuScenarios[] = {
    {"empty", {}},
    {"text, nothing selected", {Type(u"12345")}},
    {"part selected", {Type(u"12345"), Press(Shift | Qt::Key_Left)}},
    {"all selected, after an undo",
     {Type(u"12"), Press(Ctrl | Qt::Key_Z), Press(Ctrl | Qt::Key_A)}},
};

TEST_F(LineEditDifferentialTest, ContextMenuIsQtsLineEditMenu) {
    // Has to stand before the menus are made and outlive them, since they look their icons up in
    // the current theme.
    const EditingIconTheme theme;
    for (const Scenario& scenario : MenuScenarios) {
        RunOnQt(scenario);
        // The caller owns this menu. The unique_ptr frees it at the end of the round, before the
        // next RunOnQt deletes the editor it came from.
        const std::unique_ptr<QMenu> qts(oracle_->createStandardContextMenu());
        RunOnOurs(scenario);
        const std::unique_ptr<QMenu> ours(ours_->StandardContextMenu());
        const bool named = NamesItsActions(*qts);
        // Joined into one text, so that a failure shows both menus whole, line by line.
        EXPECT_EQ(Entries(*ours, named).join(u'\n').toStdString(),
                  Entries(*qts, named).join(u'\n').toStdString())
            << scenario.name;
    }
}

// Where the caret stands across the box, in pixels from its left edge.
int CaretX(QWidget& editor) {
    const QRect caret = editor.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The middle is taken so that rectangles of different widths around the same caret still give
    // the same place.
    return caret.x() + caret.width() / 2;
}

const Scenario PlacementScenarios[] = {
    {"latin, at the end", {Type(u"beats")}},
    {"latin, at the start", {Type(u"beats"), Press(Qt::Key_Home)}},
    {"arabic, at the end", {Type(u"\u0645\u0631\u062D\u0628\u0627")}},
    {"arabic, at the start", {Type(u"\u0645\u0631\u062D\u0628\u0627"), Press(Qt::Key_Home)}},
    {"digits then arabic", {Type(u"12 \u0645\u0631\u062D\u0628\u0627")}},
};

// A right-to-left text runs from the right within the box's left-aligned place.
TEST_F(LineEditDifferentialTest, TextSitsWhereQtsLineEditPutsIt) {
    constexpr int Rounding = 2; // Qt's line edit rounds the caret's place to whole pixels first
    for (const Scenario& scenario : PlacementScenarios) {
        RunOnQt(scenario);
        // Both editors begin at the same x in the window and have the same width, so their caret
        // places can be compared directly.
        RunOnOurs(scenario);
        EXPECT_NEAR(CaretX(*ours_), CaretX(*oracle_), Rounding) << scenario.name;
    }
}

// --- Keys the box keeps from the window's shortcuts ---

struct OverrideCase {
    const char* name;
    QKeyCombination key;
    // The character that the key's event carries; empty where the row has the key type nothing.
    const char* text;
};

const OverrideCase OverrideCases[] = {
    {"a digit", Qt::Key_1, "1"},
    {"a capital", Shift | Qt::Key_A, "A"},
    {"a keypad digit", Qt::KeypadModifier | Qt::Key_5, "5"},
    {"space", Qt::Key_Space, " "},
    {"left", Qt::Key_Left, ""},
    {"shift+right", Shift | Qt::Key_Right, ""},
    {"home", Qt::Key_Home, ""},
    {"shift+end", Shift | Qt::Key_End, ""},
    {"backspace", Qt::Key_Backspace, ""},
    {"delete", Qt::Key_Delete, ""},
    {"ctrl+a", Ctrl | Qt::Key_A, ""},
    {"ctrl+c", Ctrl | Qt::Key_C, ""},
    {"ctrl+x", Ctrl | Qt::Key_X, ""},
    {"ctrl+v", Ctrl | Qt::Key_V, ""},
    {"ctrl+z", Ctrl | Qt::Key_Z, ""},
    {"ctrl+shift+z", Ctrl | Shift | Qt::Key_Z, ""},
    {"ctrl+y", Ctrl | Qt::Key_Y, ""},
    {"ctrl+left", Ctrl | Qt::Key_Left, ""},
    {"ctrl+shift+right", Ctrl | Shift | Qt::Key_Right, ""},
    {"ctrl+home", Ctrl | Qt::Key_Home, ""},
    {"ctrl+shift+end", Ctrl | Shift | Qt::Key_End, ""},
    {"ctrl+backspace", Ctrl | Qt::Key_Backspace, ""},
    {"ctrl+delete", Ctrl | Qt::Key_Delete, ""},
    {"ctrl+k", Ctrl | Qt::Key_K, ""},
    {"ctrl+u", Ctrl | Qt::Key_U, ""},
    {"shift+insert", Shift | Qt::Key_Insert, ""},
    {"ctrl+insert", Ctrl | Qt::Key_Insert, ""},
    {"shift+delete", Shift | Qt::Key_Delete, ""},
    {"shift+f10", Shift | Qt::Key_F10, ""},
    {"escape", Qt::Key_Escape, ""},
    {"return", Qt::Key_Return, ""},
    {"tab", Qt::Key_Tab, ""},
    {"up", Qt::Key_Up, ""},
    {"page down", Qt::Key_PageDown, ""},
    {"f1", Qt::Key_F1, ""},
    {"ctrl+s", Ctrl | Qt::Key_S, ""},
    {"alt+f", Qt::AltModifier | Qt::Key_F, ""},
};

bool KeepsFromShortcuts(QWidget& editor, const OverrideCase& row) {
    // Qt sends this event to the focus widget before it tries the shortcuts. Accepting it claims
    // the key as an ordinary key press.
    QKeyEvent event(QEvent::ShortcutOverride, row.key.key(), row.key.keyboardModifiers(),
                    QString::fromLatin1(row.text));
    // Events are created accepted, so without this line an editor that ignores the event would
    // seem to claim the key.
    event.setAccepted(false);
    QApplication::sendEvent(&editor, &event);
    return event.isAccepted();
}

TEST_F(LineEditDifferentialTest, KeepsTheKeysQtsLineEditKeepsFromShortcuts) {
    for (const OverrideCase& row : OverrideCases) {
        EXPECT_EQ(KeepsFromShortcuts(*ours_, row), KeepsFromShortcuts(*oracle_, row)) << row.name;
    }
}

// A window shortcut on an editing key does not take it from the box.
TEST_F(LineEditDifferentialTest, AWindowShortcutLeavesTheBoxItsKeys) {
    int taken = 0;
    QShortcut shortcut(QKeySequence(Qt::Key_Home), &window_);
    QObject::connect(&shortcut, &QShortcut::activated, [&taken] { ++taken; });
    for (QWidget* editor : {static_cast<QWidget*>(oracle_), static_cast<QWidget*>(ours_)}) {
        editor->setFocus(Qt::OtherFocusReason);
        // Leaves the caret at 2, so that Home has somewhere to move it.
        QTest::keyClicks(editor, QStringLiteral("12"));
        // Sent to the native window and not to the editor, so the key passes through the shortcut
        // handling before it reaches the widget with the focus.
        QTest::keyClick(editor->windowHandle(), Qt::Key_Home);
    }
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(ours_->Buffer().Cursor(), oracle_->cursorPosition());
    // The equality above would also hold if Home had moved neither caret; this shows that both
    // went from 2 to 0.
    EXPECT_EQ(ours_->Buffer().Cursor(), 0);
}

// What an input method (or an on-screen keyboard, which shows for a box that takes input)
// is told about the box, with a text, a selection and a composition in it.
TEST_F(LineEditDifferentialTest, TellsTheInputMethodWhatQtsLineEditTells) {
    // The caret's rectangle is left out because it may differ by rounding;
    // TextSitsWhereQtsLineEditPutsIt compares it with a tolerance.
    constexpr Qt::InputMethodQuery Queries[] = {
        Qt::ImEnabled,          Qt::ImHints,
        Qt::ImReadOnly,         Qt::ImCursorPosition,
        Qt::ImAnchorPosition,   Qt::ImAbsolutePosition,
        Qt::ImSurroundingText,  Qt::ImCurrentSelection,
        Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor,
        Qt::ImEnterKeyType,     Qt::ImFont,
    };
    const Scenario scenarios[] = {
        {"a selection", {Type(u"12 345"), Press(Shift | Qt::Key_Left)}},
        {"a composition", {Type(u"12 345"), Compose(u"k")}},
    };
    // Asked while the editor still has the focus: leaving it deselects.
    const auto answers = [&Queries](const QWidget& editor) {
        std::vector<QVariant> told;
        // Keeps the answers in the order of Queries, which is what lets the check below pair them
        // by index.
        for (const Qt::InputMethodQuery query : Queries) {
            told.push_back(editor.inputMethodQuery(query));
        }
        return told;
    };
    for (const Scenario& scenario : scenarios) {
        RunOnQt(scenario);
        // Copied out now, because the run on our editor takes the focus and with it Qt's
        // selection.
        const std::vector<QVariant> qts = answers(*oracle_);
        RunOnOurs(scenario);
        const std::vector<QVariant> ours = answers(*ours_);
        // Without this attribute Qt does not send a widget input method events, so matching
        // answers alone would not be enough.
        EXPECT_TRUE(oracle_->testAttribute(Qt::WA_InputMethodEnabled));
        EXPECT_TRUE(ours_->testAttribute(Qt::WA_InputMethodEnabled));
        for (std::size_t i = 0; i < std::size(Queries); ++i) {
            EXPECT_EQ(ours[i], qts[i]) << scenario.name << ": query " << Queries[i];
        }
    }
}

// --- Where the box follows the Windows program's edit control, not Qt's line edit ---

const Scenario LineBreakScenarios[] = {
    {"a line feed", {Type(u"1"), Clip(u"8\n"), Press(Ctrl | Qt::Key_V)}},
    {"carriage returns and line feeds",
     {Type(u"12345"), Press(Shift | Qt::Key_Left), Clip(u"6\r\n7\r\n"), Press(Ctrl | Qt::Key_V)}},
    {"a carriage return", {Type(u"1"), Clip(u"8\r9"), Press(Shift | Qt::Key_Insert)}},
    {"a break first", {Type(u"1"), Clip(u"\n8"), Press(Ctrl | Qt::Key_V)}},
};

// The same scenario with the clipboard's text cut at its first line break; the texts are kept
// in cut, whose steps refer to them.
Scenario FirstLineOnly(const Scenario& scenario, std::vector<std::u16string>& cut) {
    Scenario shortened = scenario;
    cut.reserve(scenario.steps.size());
    for (Step& step : shortened.steps) {
        if (step.kind == Step::Kind::Clip) {
            cut.emplace_back(step.text.substr(0, step.text.find_first_of(u"\r\n")));
            step.text = cut.back();
        }
    }
    return shortened;
}

// A named difference: a pasted text with line breaks keeps its first line, as in the Windows
// program's single-line edit, where Qt's line edit keeps the breaks. Otherwise the paste is
// Qt's: ours with the breaks leaves what Qt's leaves with the first line alone, and the
// clipboard keeps the whole text.
TEST_F(LineEditDifferentialTest, APasteKeepsTheFirstLineWhereQtsLineEditKeepsTheBreaks) {
    for (const Scenario& scenario : LineBreakScenarios) {
        const Outcome qtsWithBreaks = RunOnQt(scenario);
        EXPECT_TRUE(qtsWithBreaks.text.contains(u'\n') || qtsWithBreaks.text.contains(u'\r'))
            << scenario.name << ": Qt's line edit no longer keeps the break";
        std::vector<std::u16string> cut;
        Outcome expected = RunOnQt(FirstLineOnly(scenario, cut));
        expected.clipboard = qtsWithBreaks.clipboard;
        EXPECT_EQ(RunOnOurs(scenario), expected) << scenario.name;
    }
}

// The name of the popup menu a key opens on an editor, and where it shows ("" for none).
std::pair<QString, QPoint> MenuOpenedBy(QWidget& editor, QKeyCombination key) {
    std::pair<QString, QPoint> opened;
    QTimer close;
    close.setSingleShot(true);
    QObject::connect(&close, &QTimer::timeout, [&opened] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = {menu->objectName(), menu->pos()};
            menu->close();
        }
    });
    close.start(0);
    editor.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&editor, key.key(), key.keyboardModifiers());
    QCoreApplication::processEvents();
    return opened;
}

// A named difference: Shift+F10 opens the box's context menu at the caret, as the Menu key
// does and as in the Windows program's edit box; Qt's line edit opens none.
TEST_F(LineEditDifferentialTest, ShiftF10OpensTheMenuWhereQtsLineEditOpensNone) {
    const Scenario typed{"typed", {Type(u"12 34"), Press(Qt::Key_Left)}};
    RunOnQt(typed);
    EXPECT_EQ(MenuOpenedBy(*oracle_, Shift | Qt::Key_F10).first.toStdString(), "")
        << "Qt's line edit now opens its menu too";
    RunOnOurs(typed);
    const QPoint caret = ours_->mapToGlobal(ours_->CaretRect().center());
    const auto [name, at] = MenuOpenedBy(*ours_, Shift | Qt::Key_F10);
    EXPECT_EQ(name.toStdString(), "qt_edit_menu");
    EXPECT_EQ(at, caret);
    EXPECT_EQ(ours_->Buffer().Text().toStdString(), "12 34");
}

} // namespace
