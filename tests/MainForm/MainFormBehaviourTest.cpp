// The main window driven as a person drives it: keys and clicks through its
// Qt window, the clock scripted so that every time is exact.

#include "MainFormFixture.h"
#include "measure/Stopwatch.h"

#include <QtTest>
#include <random>

using namespace quendal;
using namespace quendal::test;

Q_DECLARE_METATYPE(Qt::Key)

namespace {

// Actions of a script: e Escape, s/p/c/n mouse click on bStart/bStop/bCalc/bEnd,
// t Tab, b Shift+Tab, + advance the clock by 1000 ms.
void Perform(MainFormFixture& f, const QString& script) {
    for (const QChar action : script) {
        switch (action.toLatin1()) {
        case 'e':
            f.Key(Qt::Key_Escape);
            break;
        case 's':
            MainFormFixture::Click(f.form->bStart);
            break;
        case 'p':
            MainFormFixture::Click(f.form->bStop);
            break;
        case 'c':
            MainFormFixture::Click(f.form->bCalc);
            break;
        case 't':
            f.Key(Qt::Key_Tab);
            break;
        case 'b':
            f.Key(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case '+':
            f.timer.Advance(1000);
            break;
        default:
            QFAIL("unknown action");
        }
    }
}

const WindowState* StateNamed(const QString& name) {
    for (const WindowState* state : {&Initial, &Measuring, &Stopped}) {
        if (name == QLatin1String(state->name)) {
            return state;
        }
    }
    return nullptr;
}

} // namespace

class MainFormBehaviourTest : public QObject {
    Q_OBJECT

    MainFormFixture f;

private slots:
    void initTestCase() { (void)*Application; }
    void init() { QVERIFY(f.SetUp()); }
    void cleanup() { f.TearDown(); }

    void initialState() {
        QCOMPARE_STATE(f, Initial);
        QCOMPARE(f.FocusName(), QStringLiteral("bStart"));
        QCOMPARE(f.form->Edit1->Text(), std::u16string());
        QCOMPARE(f.form->Label10->Caption(), std::u16string());
        QCOMPARE(f.timer.begun, 0);
    }

    void transitions_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("state");
        QTest::newRow("nothing") << ""
                                 << "initial";
        QTest::newRow("Start") << "s"
                               << "measuring";
        QTest::newRow("Start Stop") << "s+p"
                                    << "stopped";
        QTest::newRow("Start Stop Start") << "s+ps"
                                          << "measuring";
        QTest::newRow("two measurements") << "s+ps+p"
                                          << "stopped";
        QTest::newRow("Escape") << "e"
                                << "measuring";
        QTest::newRow("Escape twice") << "e+e"
                                      << "stopped";
        QTest::newRow("Escape three times") << "e+ee"
                                            << "measuring";
        QTest::newRow("Calc after Stop") << "e+ec"
                                         << "stopped";
        QTest::newRow("Start after Calc") << "e+ecs"
                                          << "measuring";
        QTest::newRow("mixed keys and clicks") << "s+ee+p"
                                               << "stopped";
        QTest::newRow("disabled buttons ignore clicks") << "pc"
                                                        << "initial";
    }

    void transitions() {
        QFETCH(QString, script);
        QFETCH(QString, state);
        f.form->Edit1->SetText(u"8");
        Perform(f, script);
        QCOMPARE_STATE(f, *StateNamed(state));
        const bool measuring = state == QLatin1String("measuring");
        QCOMPARE(f.timer.begun - f.timer.ended, measuring ? 1 : 0);
    }

    void startAndStopStepOrder() {
        f.Key(Qt::Key_Escape);
        const std::vector<std::string> start{"begin1", "counter", "clock"};
        QVERIFY(f.timer.calls == start);
        f.timer.calls.clear();
        f.Key(Qt::Key_Escape);
        const std::vector<std::string> stop{"counter", "clock", "end1"};
        QVERIFY(f.timer.calls == stop);
    }

    void textsOfAMeasurement() {
        f.timer.counter = 4294967000U;
        f.timer.wallClock = {2024, 1, 1, 23, 59, 59, 999};
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.form->Label1->Caption(), std::u16string(u"23:59:59.999"));
        f.timer.Advance(1000);
        f.timer.wallClock = {2024, 1, 2, 0, 0, 0, 999};
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.form->Label2->Caption(), std::u16string(u"00:00:00.999"));
        QCOMPARE(f.form->Label3->Caption(), std::u16string(u"1,000 msec"));
        QCOMPARE(ElapsedTime, 1000U);
    }

    void escapeFromEveryFocusHolder_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("stateAfter");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("bStart") << ""
                                << "bStart"
                                << "measuring"
                                << "window";
        QTest::newRow("bStop") << "e+"
                               << "bStop"
                               << "stopped"
                               << "window";
        QTest::newRow("bEnd initial") << ""
                                      << "bEnd"
                                      << "measuring"
                                      << "bEnd";
        QTest::newRow("bEnd measuring") << "e+"
                                        << "bEnd"
                                        << "stopped"
                                        << "bEnd";
        QTest::newRow("Edit1") << "e+e"
                               << "Edit1"
                               << "measuring"
                               << "window";
        QTest::newRow("bCalc") << "e+e"
                               << "bCalc"
                               << "measuring"
                               << "window";
        QTest::newRow("window measuring") << "s+"
                                          << "window"
                                          << "stopped"
                                          << "window";
        QTest::newRow("window stopped") << "s+p"
                                        << "window"
                                        << "measuring"
                                        << "window";
    }

    void escapeFromEveryFocusHolder() {
        QFETCH(QString, setup);
        QFETCH(QString, holder);
        QFETCH(QString, stateAfter);
        QFETCH(QString, focusAfter);
        Perform(f, setup);
        f.FocusOn(holder);
        QCOMPARE(f.FocusName(), holder);
        f.Key(Qt::Key_Escape);
        QCOMPARE_STATE(f, *StateNamed(stateAfter));
        QCOMPARE(f.FocusName(), focusAfter);
    }

    void shiftEscapeTogglesLikeEscape() {
        f.Key(Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE_STATE(f, Measuring);
        f.Key(Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE_STATE(f, Stopped);
    }

    void keyPreviewSeesEachKeyDownOnce_data() {
        QTest::addColumn<QString>("holder");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("previews");
        QTest::newRow("Escape on bEnd") << "bEnd" << Qt::Key_Escape << 1;
        QTest::newRow("Escape on Edit1") << "Edit1" << Qt::Key_Escape << 1;
        QTest::newRow("Escape on window") << "window" << Qt::Key_Escape << 1;
        QTest::newRow("letter on Edit1") << "Edit1" << Qt::Key_A << 1;
        QTest::newRow("Enter on Edit1") << "Edit1" << Qt::Key_Return << 1;
        QTest::newRow("Space on bEnd") << "bEnd" << Qt::Key_Space << 1;
        QTest::newRow("Enter on window") << "window" << Qt::Key_Return << 1;
        QTest::newRow("Tab is navigation") << "bEnd" << Qt::Key_Tab << 0;
        QTest::newRow("Enter on a button presses it") << "bCalc" << Qt::Key_Return << 0;
        QTest::newRow("arrow on a button is navigation") << "bEnd" << Qt::Key_Left << 0;
        QTest::newRow("arrow in the edit box") << "Edit1" << Qt::Key_Left << 1;
    }

    void keyPreviewSeesEachKeyDownOnce() {
        QFETCH(QString, holder);
        QFETCH(Qt::Key, key);
        QFETCH(int, previews);
        Perform(f, QStringLiteral("e+e")); // stopped: every control can take the focus
        f.form->Edit1->SetText(u"8");
        f.FocusOn(holder);
        int seen = 0;
        const TKeyEvent original = f.form->OnKeyDown;
        f.form->OnKeyDown = [&](TObject* sender, std::uint16_t& k, TShiftState shift) {
            ++seen;
            QCOMPARE(sender, static_cast<TObject*>(f.form));
            original(sender, k, shift);
        };
        f.Key(key);
        QCOMPARE(seen, previews);
    }

    void handlerReceivesKeyAndShift() {
        std::uint16_t key = 0;
        TShiftState shift;
        f.form->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState s) {
            key = k;
            shift = s;
        };
        f.Key(Qt::Key_Escape, Qt::ShiftModifier);
        QCOMPARE(key, vk::Escape);
        QVERIFY(shift.Contains(TShiftFlag::ssShift));
        QVERIFY(!shift.Contains(TShiftFlag::ssCtrl));
    }

    void escapeAutoRepeatToggles_data() {
        QTest::addColumn<int>("repeats");
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
        QTest::newRow("two hundred") << 200;
        QTest::newRow("two hundred and one") << 201;
    }

    void escapeAutoRepeatToggles() {
        QFETCH(int, repeats);
        f.HoldKey(Qt::Key_Escape, repeats);
        const bool measuring = repeats % 2 == 1;
        QCOMPARE_STATE(f, measuring ? Measuring : Stopped);
        QVERIFY(f.form->bStart->Enabled() != f.form->bStop->Enabled());
        QCOMPARE(f.timer.begun, (repeats + 1) / 2);
        QCOMPARE(f.timer.ended, repeats / 2);
    }

    void tabCycles_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QStringList>("focusSequence");
        QTest::newRow("initial forward")
            << ""
            << "bStart" << false << QStringList{"bEnd", "bStart", "bEnd"};
        QTest::newRow("initial backward")
            << ""
            << "bStart" << true << QStringList{"bEnd", "bStart", "bEnd"};
        QTest::newRow("measuring forward from window")
            << "e"
            << "window" << false << QStringList{"bStop", "bEnd", "bStop"};
        QTest::newRow("measuring backward from window")
            << "e"
            << "window" << true << QStringList{"bEnd", "bStop", "bEnd"};
        QTest::newRow("stopped forward from window")
            << "e+e"
            << "window" << false << QStringList{"bStart", "bEnd", "Edit1", "bCalc", "bStart"};
        QTest::newRow("stopped backward from window")
            << "e+e"
            << "window" << true << QStringList{"bCalc", "Edit1", "bEnd", "bStart", "bCalc"};
        QTest::newRow("stopped forward from Edit1")
            << "e+e"
            << "Edit1" << false << QStringList{"bCalc", "bStart", "bEnd", "Edit1"};
    }

    void tabCycles() {
        QFETCH(QString, setup);
        QFETCH(QString, from);
        QFETCH(bool, backward);
        QFETCH(QStringList, focusSequence);
        Perform(f, setup);
        f.FocusOn(from);
        QStringList seen;
        for (qsizetype i = 0; i < focusSequence.size(); ++i) {
            if (backward) {
                f.Key(Qt::Key_Backtab, Qt::ShiftModifier);
            } else {
                f.Key(Qt::Key_Tab);
            }
            seen << f.FocusName();
        }
        QCOMPARE(seen, focusSequence);
    }

    void arrowsOnButtonsFollowTabOrder() {
        Perform(f, QStringLiteral("e+e"));
        f.FocusOn(QStringLiteral("bEnd"));
        f.Key(Qt::Key_Right);
        QCOMPARE(f.FocusName(), QStringLiteral("Edit1"));
        f.FocusOn(QStringLiteral("bEnd"));
        f.Key(Qt::Key_Up);
        QCOMPARE(f.FocusName(), QStringLiteral("bStart"));
        QCOMPARE_STATE(f, Stopped);
    }

    void spaceAndEnterPressTheFocusedButton_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("stateAfter");
        QTest::newRow("Space on bStart") << ""
                                         << "bStart" << Qt::Key_Space << "measuring";
        QTest::newRow("Enter on bStart") << ""
                                         << "bStart" << Qt::Key_Return << "measuring";
        QTest::newRow("keypad Enter on bStart") << ""
                                                << "bStart" << Qt::Key_Enter << "measuring";
        QTest::newRow("Space on bStop") << "e+"
                                        << "bStop" << Qt::Key_Space << "stopped";
        QTest::newRow("Enter on bStop") << "e+"
                                        << "bStop" << Qt::Key_Return << "stopped";
        QTest::newRow("Space on window") << "s+"
                                         << "window" << Qt::Key_Space << "measuring";
        QTest::newRow("Enter on window") << "s+"
                                         << "window" << Qt::Key_Return << "measuring";
        QTest::newRow("Enter in Edit1") << "e+e"
                                        << "Edit1" << Qt::Key_Return << "stopped";
    }

    void spaceAndEnterPressTheFocusedButton() {
        QFETCH(QString, setup);
        QFETCH(QString, holder);
        QFETCH(Qt::Key, key);
        QFETCH(QString, stateAfter);
        Perform(f, setup);
        f.form->Edit1->SetText(u"8");
        f.FocusOn(holder);
        f.Key(key);
        QCOMPARE_STATE(f, *StateNamed(stateAfter));
        QCOMPARE(f.form->Label10->Caption(), std::u16string()); // Calc never ran
        QVERIFY(f.boxes.empty());
    }

    void shiftEnterDoesNotPress() {
        f.Key(Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE_STATE(f, Initial);
    }

    void enterOnFocusedCalcRunsIt() {
        f.Measure(4000);
        f.form->Edit1->SetText(u"8");
        f.FocusOn(QStringLiteral("bCalc"));
        f.Key(Qt::Key_Return);
        QCOMPARE(f.form->Label10->Caption(), std::u16string(u"119.99"));
    }

    void mouseStartLeavesNoControlFocused() {
        MainFormFixture::Click(f.form->bStart);
        QCOMPARE(f.FocusName(), QStringLiteral("window"));
        f.Key(Qt::Key_Tab);
        QCOMPARE(f.FocusName(), QStringLiteral("bStop"));
    }

    void escapeAfterMouseStartStops() {
        MainFormFixture::Click(f.form->bStart);
        f.Key(Qt::Key_Escape);
        QCOMPARE_STATE(f, Stopped);
        QCOMPARE(f.FocusName(), QStringLiteral("window"));
    }

    void typedTextSurvivesANewMeasurement() {
        f.Measure(1000);
        Perform(f, QStringLiteral("ttt")); // window -> bStart -> bEnd -> Edit1
        QCOMPARE(f.FocusName(), QStringLiteral("Edit1"));
        f.Type("12");
        f.Key(Qt::Key_Escape);
        QCOMPARE_STATE(f, Measuring);
        QCOMPARE(f.FocusName(), QStringLiteral("window"));
        QCOMPARE(f.form->Edit1->Text(), std::u16string(u"12"));
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.form->Edit1->Text(), std::u16string(u"12"));
    }

    void tabbingIntoEditSelectsItsText() {
        f.Measure(1000);
        f.form->Edit1->SetText(u"123");
        Perform(f, QStringLiteral("ttt"));
        QCOMPARE(f.form->Edit1->selectedText(), QStringLiteral("123"));
        f.Type("9");
        QCOMPARE(f.form->Edit1->Text(), std::u16string(u"9"));
    }

    void clickingIntoEditPlacesTheCaret() {
        f.Measure(1000);
        f.form->Edit1->SetText(u"123");
        QTest::mouseClick(f.form->Edit1, Qt::LeftButton, {},
                          QPoint(f.form->Edit1->width() - 3, 10));
        QCOMPARE(f.FocusName(), QStringLiteral("Edit1"));
        QVERIFY(!f.form->Edit1->hasSelectedText());
    }

    void calcSucceeds_data() {
        QTest::addColumn<QString>("beats");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QString>("rate");
        QTest::newRow("8 over 4000") << "8" << 4000 << "119.99";
        QTest::newRow("7.5 over 3000") << "7.5" << 3000 << "150.00";
        QTest::newRow("1 over 600000") << "1" << 600000 << ".10";
        QTest::newRow("-8 over 4000") << "-8" << 4000 << "-119.99";
        QTest::newRow("blanks around") << "  8  " << 4000 << "119.99";
    }

    void calcSucceeds() {
        QFETCH(QString, beats);
        QFETCH(int, elapsed);
        QFETCH(QString, rate);
        f.Measure(static_cast<std::uint32_t>(elapsed));
        f.form->Edit1->SetText(beats.toStdU16String());
        MainFormFixture::Click(f.form->bCalc);
        QCOMPARE(QString::fromStdU16String(f.form->Label10->Caption()), rate);
        QCOMPARE_STATE(f, Stopped);
        QVERIFY(f.boxes.empty());
        // Calc again with the same inputs gives the same text and changes no input.
        MainFormFixture::Click(f.form->bCalc);
        QCOMPARE(QString::fromStdU16String(f.form->Label10->Caption()), rate);
        QCOMPARE(QString::fromStdU16String(f.form->Edit1->Text()), beats);
        QCOMPARE(ElapsedTime, static_cast<std::uint32_t>(elapsed));
    }

    void calcUsesTheCurrentDecimalSeparator() {
        f.Measure(4000);
        FormatSettings.DecimalSeparator = u',';
        f.form->Edit1->SetText(u"8,5");
        MainFormFixture::Click(f.form->bCalc);
        QCOMPARE(f.form->Label10->Caption(), std::u16string(u"127,50"));
    }

    void calcErrors_data() {
        QTest::addColumn<QString>("beats");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a number")
            << "8 beats" << 4000 << QStringLiteral("'8 beats' は浮動小数点数ではありません.");
        QTest::newRow("empty") << "" << 4000 << QStringLiteral("'' は浮動小数点数ではありません.");
        QTest::newRow("markup is quoted as typed")
            << "<b>8</b>" << 4000 << QStringLiteral("'<b>8</b>' は浮動小数点数ではありません.");
        QTest::newRow("overflow") << "1e39" << 4000
                                  << QStringLiteral("浮動小数点数のオーバーフロー.");
        QTest::newRow("zero divide") << "8" << 0 << QStringLiteral("0 による浮動小数点数除算.");
        QTest::newRow("invalid op") << "0" << 0 << QStringLiteral("不正な浮動小数点数演算命令.");
    }

    void calcErrors() {
        QFETCH(QString, beats);
        QFETCH(int, elapsed);
        QFETCH(QString, message);
        f.Measure(static_cast<std::uint32_t>(elapsed));
        f.form->Label10->SetCaption(u"previous");
        f.form->Edit1->SetText(beats.toStdU16String());
        f.FocusOn(QStringLiteral("bCalc"));
        f.Key(Qt::Key_Space);
        QCOMPARE(f.boxes.size(), std::size_t{1});
        QCOMPARE(QString::fromStdU16String(f.boxes[0].Text), message);
        QCOMPARE(f.boxes[0].Caption, Application->Title());
        QCOMPARE(f.boxes[0].Owner, static_cast<QWidget*>(f.form));
        QCOMPARE(f.form->Label10->Caption(), std::u16string(u"previous"));
        QCOMPARE(QString::fromStdU16String(f.form->Edit1->Text()), beats);
        QCOMPARE(ElapsedTime, static_cast<std::uint32_t>(elapsed));
        QCOMPARE_STATE(f, Stopped);
        QCOMPARE(f.FocusName(), QStringLiteral("bCalc"));
        // The window goes on as before and the next Calc computes normally.
        f.Measure(4000);
        f.form->Edit1->SetText(u"8");
        MainFormFixture::Click(f.form->bCalc);
        QCOMPARE(f.form->Label10->Caption(), std::u16string(u"119.99"));
        QCOMPARE(f.boxes.size(), std::size_t{1});
    }

    void rateSurvivesNewMeasurements() {
        f.Measure(4000);
        f.form->Edit1->SetText(u"8");
        MainFormFixture::Click(f.form->bCalc);
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.form->Label10->Caption(), std::u16string(u"119.99"));
        f.timer.Advance(1000);
        f.Key(Qt::Key_Escape);
        QCOMPARE(f.form->Label10->Caption(), std::u16string(u"119.99"));
    }

    void promptLabelRules() {
        QVERIFY(!f.form->Label12->Visible());
        f.Key(Qt::Key_Escape);
        QVERIFY(!f.form->Label12->Visible());
        f.timer.Advance(4000);
        f.Key(Qt::Key_Escape);
        QVERIFY(f.form->Label12->Visible());
        f.form->Edit1->SetText(u"8");
        MainFormFixture::Click(f.form->bCalc);
        QVERIFY(f.form->Label12->Visible());
        f.form->Edit1->SetText(u"x");
        MainFormFixture::Click(f.form->bCalc);
        QCOMPARE(f.boxes.size(), std::size_t{1});
        QVERIFY(f.form->Label12->Visible());
        f.Key(Qt::Key_Escape);
        QVERIFY(!f.form->Label12->Visible());
    }

    void periodRequestsStayBalanced() {
        std::mt19937 random(20240517);
        const QString actions = QStringLiteral("espc+");
        for (int run = 0; run < 25; ++run) {
            f.TearDown();
            QVERIFY(f.SetUp());
            f.form->Edit1->SetText(u"8");
            QString script;
            std::uniform_int_distribution<int> length(1, 30);
            std::uniform_int_distribution<qsizetype> pick(0, actions.size() - 1);
            for (int i = length(random); i > 0; --i) {
                script += actions[pick(random)];
            }
            Perform(f, script);
            const bool measuring = f.form->bStop->Enabled();
            QVERIFY2(f.form->bStart->Enabled() != measuring, qPrintable(script));
            QVERIFY2(f.timer.begun - f.timer.ended == (measuring ? 1 : 0), qPrintable(script));
        }
    }

    void closingWhileMeasuring_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("End button") << "end";
        QTest::newRow("close box") << "window";
        QTest::newRow("Close") << "form";
    }

    void closingWhileMeasuring() {
        QFETCH(QString, how);
        f.Measure(1000);
        f.Key(Qt::Key_Escape);
        const Tick endTime = EndTime;
        if (how == QLatin1String("end")) {
            MainFormFixture::Click(f.form->bEnd);
        } else if (how == QLatin1String("window")) {
            f.form->windowHandle()->close();
        } else {
            f.form->Close();
        }
        QCoreApplication::processEvents();
        QVERIFY(!f.form->isVisible());
        QVERIFY(Application->Terminated());
        QCOMPARE(f.timer.begun, 2);
        QCOMPARE(f.timer.ended, 1);
        QCOMPARE(EndTime, endTime);
        QVERIFY(!f.form->Label2->Visible());
    }

    void firstFocusAndReactivation_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("Edit1 comes back") << "e+e"
                                          << "Edit1"
                                          << "Edit1";
        QTest::newRow("bEnd comes back") << "e"
                                         << "bEnd"
                                         << "bEnd";
        QTest::newRow("window: first enabled control") << "e"
                                                       << "window"
                                                       << "bStop";
    }

    void firstFocusAndReactivation() {
        QFETCH(QString, setup);
        QFETCH(QString, holder);
        QFETCH(QString, focusAfter);
        Perform(f, setup);
        f.FocusOn(holder);
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form));
        QCOMPARE(f.FocusName(), focusAfter);
    }
};

QTEST_MAIN(MainFormBehaviourTest)
#include "MainFormBehaviourTest.moc"
