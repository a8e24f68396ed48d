// The layer's pure rules: error box text, title, keys, show commands, layout
// arithmetic and the separators taken from a locale.

#include "platform/widgets/Application.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/LocaleSettings.h"
#include "platform/widgets/Types.h"

#include <QtTest>

using namespace quendal;

Q_DECLARE_METATYPE(std::u16string)

namespace {

// Builds an error that can serve as the inner one of another. Nested calls make a chain:
// Inner(u"middle", Inner(u"deepest")) lies two levels below the error that is given it.
std::shared_ptr<const Exception> Inner(std::u16string message,
                                       std::shared_ptr<const Exception> inner = nullptr) {
    return std::make_shared<const Exception>(std::move(message), std::move(inner));
}

// As a QString, so that QCOMPARE can print both texts when they differ.
QString Q(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data builds a table, and the slot without
// that ending runs once for each of its rows. QFETCH finds a column by its name and type, so both
// must match the addColumn call.
class LayerRulesTest : public QObject {
    Q_OBJECT

private slots:
    // The last UTF-16 unit decides. In these rows units up to U+002E, the full stop itself, leave
    // the text as it is, and those from U+002F on get a full stop. The hyphen and the slash stand
    // on either side of that edge.
    void fullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty gets none") << ""
                                         << "";
        QTest::newRow("letter") << "boom"
                                << "boom.";
        QTest::newRow("already a full stop") << "done."
                                             << "done.";
        QTest::newRow("exclamation mark") << "wait!"
                                          << "wait!";
        QTest::newRow("hyphen U+002D") << "a-"
                                       << "a-";
        QTest::newRow("space") << "a "
                               << "a ";
        QTest::newRow("control character") << QStringLiteral("a\n") << QStringLiteral("a\n");
        QTest::newRow("slash U+002F") << "a/"
                                      << "a/.";
        QTest::newRow("digit") << "a1"
                               << "a1.";
        // This full stop is U+3002, far above the edge, so the text gets a second one.
        QTest::newRow("ideographic full stop")
            << QStringLiteral("終わり。") << QStringLiteral("終わり。.");
        QTest::newRow("Japanese message") << QStringLiteral("0 による浮動小数点数除算")
                                          << QStringLiteral("0 による浮動小数点数除算.");
        // The last unit is U+DE00, the second half of the pair, and the stop is added after it
        // without splitting the pair.
        QTest::newRow("low surrogate last")
            << QStringLiteral("a\U0001F600") << QStringLiteral("a\U0001F600.");
    }

    void fullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(Q(ErrorBoxText(Exception(message.toStdU16String()))), shown);
    }

    // Only the innermost error can replace the outer text, and only when its message is not empty.
    void innerErrors_data() {
        QTest::addColumn<int>("depth"); // 0: none, 1: one inner, 2: inner of inner
        QTest::addColumn<QString>("innerMessage");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no inner error") << 0 << ""
                                        << "outer.";
        QTest::newRow("inner replaces") << 1 << "inner"
                                        << "inner.";
        QTest::newRow("empty inner keeps outer") << 1 << ""
                                                 << "outer.";
        QTest::newRow("innermost replaces") << 2 << "deepest"
                                            << "deepest.";
        // The chain is outer, middle, empty. The empty end falls back to "outer", not to the
        // nearer "middle".
        QTest::newRow("empty innermost keeps outer") << 2 << ""
                                                     << "outer.";
    }

    void innerErrors() {
        QFETCH(int, depth);
        QFETCH(QString, innerMessage);
        QFETCH(QString, shown);
        // Stays null at depth 0, which stands for an error without an inner one.
        std::shared_ptr<const Exception> inner;
        if (depth == 1) {
            inner = Inner(innerMessage.toStdU16String());
        } else if (depth == 2) {
            inner = Inner(u"middle", Inner(innerMessage.toStdU16String()));
        }
        QCOMPARE(Q(ErrorBoxText(Exception(u"outer", inner))), shown);
    }

    // The title is the part after the last slash or backslash, up to its first dot, with the first
    // letter kept and the rest in lower case. So C:\QUENDAL.EXE goes through QUENDAL.EXE and
    // QUENDAL to Quendal.
    void title_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("Linux executable") << "/usr/bin/Quendal"
                                          << "Quendal";
        QTest::newRow("Windows name") << "C:\\Program Files\\Quendal\\Quendal.exe"
                                      << "Quendal";
        QTest::newRow("upper case") << "C:\\QUENDAL.EXE"
                                    << "Quendal";
        // The first dot counts, not the last: my.tool.exe gives "my", not "my.tool".
        QTest::newRow("cut at first dot") << "/opt/my.tool.exe"
                                          << "my";
        QTest::newRow("lower-case first stays") << "/opt/quendal"
                                                << "quendal";
        QTest::newRow("mixed separators") << "/a\\b/QuEnDaL"
                                          << "Quendal";
        QTest::newRow("non-ASCII") << QStringLiteral("/x/ÄBC.exe") << QStringLiteral("Äbc");
        // Nothing stands before the first dot, so the title is empty.
        QTest::newRow("dot first") << "/x/.hidden"
                                   << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void title() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(Q(TitleFromExecutablePath(path.toStdU16String())), title);
    }

    // Several Qt keys share one virtual key: both Enter keys give 13, and Backtab gives 9 like
    // Tab, so a handler has to look at the shift state to tell those apart. A key without a
    // counterpart gives 0.
    void virtualKeys_data() {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("virtualKey");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 27;
        QTest::newRow("Return") << int(Qt::Key_Return) << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 9;
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << 9;
        QTest::newRow("Space") << int(Qt::Key_Space) << 32;
        QTest::newRow("A") << int(Qt::Key_A) << 65;
        QTest::newRow("8") << int(Qt::Key_8) << 56;
        QTest::newRow("F1") << int(Qt::Key_F1) << 112;
        QTest::newRow("Left") << int(Qt::Key_Left) << 37;
        QTest::newRow("unmapped") << int(Qt::Key_Launch0) << 0;
    }

    void virtualKeys() {
        QFETCH(int, qtKey);
        QFETCH(int, virtualKey);
        QCOMPARE(int(VirtualKeyFromQt(qtKey)), virtualKey);
    }

    // Keys and mouse buttons end up in one set, and with nothing held the set must equal an empty
    // one.
    void shiftState() {
        const TShiftState state =
            ShiftStateFromQt(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton);
        QVERIFY(state.Contains(TShiftFlag::ssShift));
        QVERIFY(state.Contains(TShiftFlag::ssCtrl));
        QVERIFY(state.Contains(TShiftFlag::ssLeft));
        QVERIFY(!state.Contains(TShiftFlag::ssAlt));
        QVERIFY(ShiftStateFromQt(Qt::NoModifier, Qt::NoButton) == TShiftState());
    }

    // Of the commands listed, only 3 and 7 change the state. 2 and 6 also ask for a minimised
    // window, yet give Normal.
    void showCommands_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("state");
        QTest::newRow("hide (0)") << 0 << int(TShowState::Normal);
        QTest::newRow("normal (1)") << 1 << int(TShowState::Normal);
        QTest::newRow("minimized (2)") << 2 << int(TShowState::Normal);
        QTest::newRow("maximized (3)") << 3 << int(TShowState::Maximized);
        QTest::newRow("minimize (6)") << 6 << int(TShowState::Normal);
        QTest::newRow("min, no activate (7)") << 7 << int(TShowState::Minimized);
        QTest::newRow("default (10)") << 10 << int(TShowState::Normal);
    }

    void showCommands() {
        QFETCH(int, command);
        QFETCH(int, state);
        QCOMPARE(int(ShowStateForCommand(command)), state);
    }

    // The exact quotient is rounded to the nearest whole number: 118 * 17 / 13 is 154.3 and gives
    // 154. Halves move away from zero, so 1/2 gives 1 and -1/2 gives -1.
    void mulDiv_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("result");
        QTest::newRow("exact") << 26 << 17 << 13 << 34;
        QTest::newRow("down") << 118 << 17 << 13 << 154;
        QTest::newRow("up") << 231 << 17 << 13 << 302;
        QTest::newRow("half rounds away from zero") << 1 << 1 << 2 << 1;
        QTest::newRow("negative half") << -1 << 1 << 2 << -1;
        // The product, 6000000000, does not fit in 32 bits although the result does, so it has to
        // be formed in a wider type.
        QTest::newRow("wide intermediate") << 2000000000 << 3 << 4 << 1500000000;
    }

    void mulDiv() {
        QFETCH(int, value);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(int, result);
        QCOMPARE(MulDiv(value, numerator, denominator), result);
    }

    // Left, top, right and bottom are scaled, and the sizes are the differences. In the first box
    // the left edge 118 becomes 154 and the right edge 118 + 113 = 231 becomes 302, so the width
    // is 302 - 154 = 148.
    void scaleBoundsByEdges() {
        QVERIFY((ScaleBounds({118, 17, 113, 20}, 17, 13) == TBounds{154, 22, 148, 26}));
        QVERIFY((ScaleBounds({0, 0, 539, 179}, 17, 13) == TBounds{0, 0, 705, 234}));
        QVERIFY((ScaleBounds({19, 136, 81, 33}, 13, 13) == TBounds{19, 136, 81, 33}));
        // Edges, not sizes: two boxes that touch keep touching.
        const TBounds a = ScaleBounds({0, 0, 7, 7}, 3, 2);
        // The shared edge at 7 scales to 10.5 and rounds to 11 in both boxes. The far edge at 14
        // becomes 21, so this box is 10 wide; scaling its width of 7 alone would give 11 and push
        // that edge to 22.
        const TBounds b = ScaleBounds({7, 7, 7, 7}, 3, 2);
        QCOMPARE(a.Left + a.Width, b.Left);
    }

    // The denominator is fixed at 13 in the test below, so a numerator of 13 changes nothing. 16 *
    // 17 / 13 is 20.9 and gives 21, 16 * 10 / 13 is 12.3 and gives 12.
    void scaleFontHeight_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("scaled");
        QTest::newRow("unchanged at 13") << 16 << 13 << 16;
        QTest::newRow("12 pt to 16 pt") << 16 << 17 << 21;
        QTest::newRow("12 pt to 15 pt") << 16 << 16 << 20;
        QTest::newRow("12 pt to 9 pt") << 16 << 10 << 12;
    }

    void scaleFontHeight() {
        QFETCH(int, pixels);
        QFETCH(int, numerator);
        QFETCH(int, scaled);
        QCOMPARE(ScaleFontHeight(pixels, numerator, 13), scaled);
    }

    // The length in UTF-16 units decides: none gives NUL, one is taken as it is, and more give the
    // default.
    void separatorValue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("separator");
        QTest::newRow("one unit") << "." << int(u'.');
        QTest::newRow("narrow no-break space") << QStringLiteral("\u202F") << 0x202F;
        QTest::newRow("empty gives NUL") << "" << 0;
        QTest::newRow("longer gives the default") << "::" << int(u'#');
        // One character to the reader, but stored as the two units D83D DE00, so it does not fit a
        // separator of one unit.
        QTest::newRow("surrogate pair is two units") << QStringLiteral("\U0001F600") << int(u'#');
    }

    void separatorValue() {
        QFETCH(QString, value);
        QFETCH(int, separator);
        // The default # occurs in none of the values, so getting it back proves that the default
        // was taken.
        QCOMPARE(int(SeparatorFromLocaleValue(value.toStdU16String(), u'#')), separator);
    }
};

// Starts without the GUI part of Qt, so these rules can be tested on a machine with no display.
QTEST_GUILESS_MAIN(LayerRulesTest)
#include "LayerRulesTest.moc"
