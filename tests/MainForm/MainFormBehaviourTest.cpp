// The main window driven as a person drives it: keys and clicks through its
// real window, the clock scripted so that every time is exact.

#include "MainFormFixture.h"
#include "measure/Stopwatch.h"
#include "platform/widgets/LocaleSettings.h"

#include <random>

using namespace quendal;
using namespace quendal::test;

namespace {

constexpr TShiftState Shifted{TShiftFlag::ssShift};

// Gives a narrow string, which GoogleTest prints as readable text when a comparison fails.
std::string Utf8(const std::u16string& text) {
    return ToUtf8(text);
}

} // namespace

using MainFormBehaviourTest = MainFormFixture;

// Showing the window requests no timer period; the first request comes with the first start.
TEST_F(MainFormBehaviourTest, InitialState) {
    EXPECT_STATE(Initial);
    EXPECT_EQ(FocusName(), "bStart");
    EXPECT_EQ(form->Edit1->Text(), std::u16string());
    EXPECT_EQ(form->Label10->Caption(), std::u16string());
    EXPECT_EQ(timer.begun, 0);
}

// Each row runs its script on a newly opened window, so no row depends on the one before. In the
// scripts a + between start and stop makes a measurement last 1000 ms.
TEST_F(MainFormBehaviourTest, Transitions) {
    struct Case {
        const char* name;
        const char* script;
        const char* state;
    };
    constexpr Case cases[] = {
        {"nothing", "", "initial"},
        {"Start", "s", "measuring"},
        {"Start Stop", "s+p", "stopped"},
        {"Start Stop Start", "s+ps", "measuring"},
        {"two measurements", "s+ps+p", "stopped"},
        {"Escape", "e", "measuring"},
        {"Escape twice", "e+e", "stopped"},
        {"Escape three times", "e+ee", "measuring"},
        {"Calc after Stop", "e+ec", "stopped"},
        {"Start after Calc", "e+ecs", "measuring"},
        {"mixed keys and clicks", "s+ee+p", "stopped"},
        {"disabled buttons ignore clicks", "pc", "initial"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Reopen());
        // A valid number, so that the rows that click bCalc after a stop compute a rate instead of
        // raising an error box.
        form->Edit1->SetText(u"8");
        Perform(row.script);
        EXPECT_STATE(StateNamed(row.state));
        const bool measuring = std::string_view(row.state) == "measuring";
        // Counts requests still open: "s+ps" begins two and ends one, which leaves 1 while
        // measuring; "s+ps+p" ends both and leaves 0.
        EXPECT_EQ(timer.begun - timer.ended, measuring ? 1 : 0);
    }
}

// The period is requested before the start is read and released after the stop is read, so both
// readings are taken while it is held. The counter comes before the clock in both. The record is
// cleared in between, so that the second comparison sees the stop's calls alone.
TEST_F(MainFormBehaviourTest, StartAndStopStepOrder) {
    Key(vk::Escape);
    EXPECT_EQ(timer.calls, (std::vector<std::string>{"begin1", "counter", "clock"}));
    timer.calls.clear();
    Key(vk::Escape);
    EXPECT_EQ(timer.calls, (std::vector<std::string>{"counter", "clock", "end1"}));
}

TEST_F(MainFormBehaviourTest, TextsOfAMeasurement) {
    // Chosen 296 below 2^32, so that the counter wraps during the measurement: 4294967000 + 1000
    // becomes 704. The unsigned difference 704 - 4294967000 is still 1000, which is what
    // ElapsedTime must hold.
    timer.counter = 4294967000U;
    timer.wallClock = {2024, 1, 1, 23, 59, 59, 999};
    Key(vk::Escape);
    EXPECT_EQ(form->Label1->Caption(), u"23:59:59.999");
    timer.Advance(1000);
    // Set after Advance, so that the stop reads exactly this time. The measurement runs past
    // midnight into the next day, and the caption shows the time without the date.
    timer.wallClock = {2024, 1, 2, 0, 0, 0, 999};
    Key(vk::Escape);
    EXPECT_EQ(form->Label2->Caption(), u"00:00:00.999");
    EXPECT_EQ(form->Label3->Caption(), u"1,000 msec");
    EXPECT_EQ(ElapsedTime, 1000U);
}

// Escape toggles the measurement whichever control has the focus. A holder that the new state
// disables, as bStart on a start or Edit1 on a new start, gives the focus up to the window; bEnd
// stays enabled in both states and keeps it.
TEST_F(MainFormBehaviourTest, EscapeFromEveryFocusHolder) {
    struct Case {
        const char* name;
        const char* setup;
        const char* holder;
        const char* stateAfter;
        const char* focusAfter;
    };
    constexpr Case cases[] = {
        {"bStart", "", "bStart", "measuring", "window"},
        {"bStop", "e+", "bStop", "stopped", "window"},
        {"bEnd initial", "", "bEnd", "measuring", "bEnd"},
        {"bEnd measuring", "e+", "bEnd", "stopped", "bEnd"},
        {"Edit1", "e+e", "Edit1", "measuring", "window"},
        {"bCalc", "e+e", "bCalc", "measuring", "window"},
        {"window measuring", "s+", "window", "stopped", "window"},
        {"window stopped", "s+p", "window", "measuring", "window"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Reopen());
        Perform(row.setup);
        FocusOn(row.holder);
        // Stops the row here if the control did not take the focus, as the key would then test
        // another holder.
        ASSERT_EQ(FocusName(), row.holder);
        Key(vk::Escape);
        EXPECT_STATE(StateNamed(row.stateAfter));
        EXPECT_EQ(FocusName(), row.focusAfter);
    }
}

TEST_F(MainFormBehaviourTest, ShiftEscapeTogglesLikeEscape) {
    Key(vk::Escape, Shifted);
    EXPECT_STATE(Measuring);
    Key(vk::Escape, Shifted);
    EXPECT_STATE(Stopped);
}

// The form's OnKeyDown sees a key before the focused control acts on it, once for each key-down.
// Keys used up as navigation or as a button press do not reach it: an arrow counts 0 on bEnd but 1
// in Edit1, where it moves the caret, and Enter counts 0 on bCalc but 1 on the window.
TEST_F(MainFormBehaviourTest, KeyPreviewSeesEachKeyDownOnce) {
    struct Case {
        const char* name;
        const char* holder;
        std::uint16_t key;
        int previews;
    };
    constexpr Case cases[] = {
        {"Escape on bEnd", "bEnd", vk::Escape, 1},
        {"Escape on Edit1", "Edit1", vk::Escape, 1},
        {"Escape on window", "window", vk::Escape, 1},
        {"letter on Edit1", "Edit1", 'A', 1},
        {"Enter on Edit1", "Edit1", vk::Return, 1},
        {"Space on bEnd", "bEnd", vk::Space, 1},
        {"Enter on window", "window", vk::Return, 1},
        {"Tab is navigation", "bEnd", vk::Tab, 0},
        {"Enter on a button presses it", "bCalc", vk::Return, 0},
        {"arrow on a button is navigation", "bEnd", vk::Left, 0},
        {"arrow in the edit box", "Edit1", vk::Left, 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Reopen());
        Perform("e+e"); // stopped: every control can take the focus
        // Keeps the row that presses bCalc with Enter from ending in an error box.
        form->Edit1->SetText(u"8");
        FocusOn(row.holder);
        int seen = 0;
        // Copied before the handler is replaced, so that the counting handler can pass the key on
        // and the form still reacts to it.
        const TKeyEvent original = form->OnKeyDown;
        form->OnKeyDown = [&](TObject* sender, std::uint16_t& key, TShiftState shift) {
            ++seen;
            EXPECT_EQ(sender, static_cast<TObject*>(form));
            original(sender, key, shift);
        };
        Key(row.key);
        EXPECT_EQ(seen, row.previews);
    }
}

// The replacement does not call the form's own handler, so Escape starts nothing here; the test
// looks at the arguments alone. The key arrives by reference and is copied out during the call.
TEST_F(MainFormBehaviourTest, HandlerReceivesKeyAndShift) {
    std::uint16_t key = 0;
    TShiftState shift;
    form->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState s) {
        key = k;
        shift = s;
    };
    Key(vk::Escape, Shifted);
    EXPECT_EQ(key, vk::Escape);
    EXPECT_TRUE(shift.Contains(TShiftFlag::ssShift));
    EXPECT_FALSE(shift.Contains(TShiftFlag::ssCtrl));
}

// A held Escape toggles once for each repeated key-down, so an odd count ends measuring and an
// even one stopped.
TEST_F(MainFormBehaviourTest, EscapeAutoRepeatToggles) {
    for (const int repeats : {1, 3, 200, 201}) {
        SCOPED_TRACE(repeats);
        ASSERT_TRUE(Reopen());
        HoldKey(*form, vk::Escape, repeats);
        const bool measuring = repeats % 2 == 1;
        EXPECT_STATE(measuring ? Measuring : Stopped);
        EXPECT_NE(form->bStart->Enabled(), form->bStop->Enabled());
        // Starts are the odd key-downs and stops the even ones: 3 give 2 begun and 1 ended, 200
        // give 100 of each, 201 give 101 and 100.
        EXPECT_EQ(timer.begun, (repeats + 1) / 2);
        EXPECT_EQ(timer.ended, repeats / 2);
    }
}

// Tab skips disabled controls and wraps at both ends. From the window itself, Tab enters at the
// first enabled control and Shift+Tab at the last. The rows together show the order bStart or
// bStop, then bEnd, Edit1 and bCalc; bStart and bStop are not enabled together in these states, so
// their order between themselves does not show.
TEST_F(MainFormBehaviourTest, TabCycles) {
    struct Case {
        const char* name;
        const char* setup;
        const char* from;
        bool backward;
        std::vector<std::string> focusSequence;
    };
    const Case cases[] = {
        {"initial forward", "", "bStart", false, {"bEnd", "bStart", "bEnd"}},
        {"initial backward", "", "bStart", true, {"bEnd", "bStart", "bEnd"}},
        {"measuring forward from window", "e", "window", false, {"bStop", "bEnd", "bStop"}},
        {"measuring backward from window", "e", "window", true, {"bEnd", "bStop", "bEnd"}},
        {"stopped forward from window",
         "e+e",
         "window",
         false,
         {"bStart", "bEnd", "Edit1", "bCalc", "bStart"}},
        {"stopped backward from window",
         "e+e",
         "window",
         true,
         {"bCalc", "Edit1", "bEnd", "bStart", "bCalc"}},
        {"stopped forward from Edit1", "e+e", "Edit1", false, {"bCalc", "bStart", "bEnd", "Edit1"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Reopen());
        Perform(row.setup);
        FocusOn(row.from);
        std::vector<std::string> seen;
        // One Tab for each name listed; the lists are long enough to come round to a control
        // already visited or to the one the row began on.
        for (std::size_t i = 0; i < row.focusSequence.size(); ++i) {
            Key(vk::Tab, row.backward ? Shifted : TShiftState{});
            seen.push_back(FocusName());
        }
        EXPECT_EQ(seen, row.focusSequence);
    }
}

// Right moves to the next control in the tab order and Up to the previous one, and neither presses
// the button it lands on. The focus goes back to bEnd between the two, so each arrow is judged
// from the same place.
TEST_F(MainFormBehaviourTest, ArrowsOnButtonsFollowTabOrder) {
    Perform("e+e");
    FocusOn("bEnd");
    Key(vk::Right);
    EXPECT_EQ(FocusName(), "Edit1");
    FocusOn("bEnd");
    Key(vk::Up);
    EXPECT_EQ(FocusName(), "bStart");
    EXPECT_STATE(Stopped);
}

// Space and Enter act on a focused button and nowhere else. With the focus on the window they
// leave a running measurement alone, and Enter in Edit1 does not stand in for a click on bCalc.
TEST_F(MainFormBehaviourTest, SpaceAndEnterPressTheFocusedButton) {
    struct Case {
        const char* name;
        const char* setup;
        const char* holder;
        std::uint16_t key;
        const char* stateAfter;
    };
    constexpr Case cases[] = {
        {"Space on bStart", "", "bStart", vk::Space, "measuring"},
        {"Enter on bStart", "", "bStart", vk::Return, "measuring"},
        {"Space on bStop", "e+", "bStop", vk::Space, "stopped"},
        {"Enter on bStop", "e+", "bStop", vk::Return, "stopped"},
        {"Space on window", "s+", "window", vk::Space, "measuring"},
        {"Enter on window", "s+", "window", vk::Return, "measuring"},
        {"Enter in Edit1", "e+e", "Edit1", vk::Return, "stopped"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Reopen());
        Perform(row.setup);
        // With a number in the box, an unwanted Calc would fill Label10; had it failed instead, it
        // would have left a box. The checks below cover both.
        form->Edit1->SetText(u"8");
        FocusOn(row.holder);
        Key(row.key);
        EXPECT_STATE(StateNamed(row.stateAfter));
        EXPECT_EQ(form->Label10->Caption(), std::u16string()); // Calc never ran
        EXPECT_TRUE(boxes.empty());
    }
}

// The window opens with the focus on bStart, so a press by Shift+Enter would show as a started
// measurement.
TEST_F(MainFormBehaviourTest, ShiftEnterDoesNotPress) {
    Key(vk::Return, Shifted);
    EXPECT_STATE(Initial);
}

TEST_F(MainFormBehaviourTest, EnterOnFocusedCalcRunsIt) {
    Measure(4000);
    form->Edit1->SetText(u"8");
    FocusOn("bCalc");
    Key(vk::Return);
    EXPECT_EQ(form->Label10->Caption(), u"119.99");
}

// The click starts the measurement, which disables the button just clicked, so the focus falls to
// the window. The next Tab then enters at bStop, the first control enabled while measuring.
TEST_F(MainFormBehaviourTest, MouseStartLeavesNoControlFocused) {
    Click(*form->bStart);
    EXPECT_EQ(FocusName(), "window");
    Key(vk::Tab);
    EXPECT_EQ(FocusName(), "bStop");
}

TEST_F(MainFormBehaviourTest, EscapeAfterMouseStartStops) {
    Click(*form->bStart);
    Key(vk::Escape);
    EXPECT_STATE(Stopped);
    EXPECT_EQ(FocusName(), "window");
}

// Starting again disables Edit1 and takes its focus away, but must not clear what was typed,
// neither on the start nor on the stop that follows.
TEST_F(MainFormBehaviourTest, TypedTextSurvivesANewMeasurement) {
    Measure(1000);
    Perform("ttt"); // window -> bStart -> bEnd -> Edit1
    // The characters go to whatever has the focus, so the typing below means something only when
    // Edit1 has it.
    ASSERT_EQ(FocusName(), "Edit1");
    TypeText(*form, "12");
    Key(vk::Escape);
    EXPECT_STATE(Measuring);
    EXPECT_EQ(FocusName(), "window");
    EXPECT_EQ(form->Edit1->Text(), u"12");
    Key(vk::Escape);
    EXPECT_EQ(form->Edit1->Text(), u"12");
}

// Tabbing in selects the whole text, so the next character replaces it: "123" becomes "9", not
// "1239".
TEST_F(MainFormBehaviourTest, TabbingIntoEditSelectsItsText) {
    Measure(1000);
    form->Edit1->SetText(u"123");
    Perform("ttt");
    EXPECT_EQ(SelectionOf(*form->Edit1).Start, 0);
    EXPECT_EQ(SelectionOf(*form->Edit1).Length, 3);
    TypeText(*form, "9");
    EXPECT_EQ(form->Edit1->Text(), u"9");
}

// Unlike Tab, a click selects nothing. It lands 3 pixels inside the right edge of the box.
TEST_F(MainFormBehaviourTest, ClickingIntoEditPlacesTheCaret) {
    Measure(1000);
    form->Edit1->SetText(u"123");
    Click(*form->Edit1, form->Edit1->Width() - 3, 10);
    EXPECT_EQ(FocusName(), "Edit1");
    EXPECT_EQ(SelectionOf(*form->Edit1).Length, 0);
}

// The rate is worked out per minute: 7.5 over 3000 ms is 7.5 * 60000 / 3000 = 150.00. The table
// pins the text as shown, not the exact quotient: 8 over 4000 ms would be 120, and the expected
// text is 119.99. A value below 1 has no leading zero, and a negative number is accepted.
TEST_F(MainFormBehaviourTest, CalcSucceeds) {
    struct Case {
        const char* name;
        const char16_t* beats;
        std::uint32_t elapsed;
        const char16_t* rate;
    };
    constexpr Case cases[] = {
        {"8 over 4000", u"8", 4000, u"119.99"},       {"7.5 over 3000", u"7.5", 3000, u"150.00"},
        {"1 over 600000", u"1", 600000, u".10"},      {"-8 over 4000", u"-8", 4000, u"-119.99"},
        {"blanks around", u"  8  ", 4000, u"119.99"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Reopen());
        Measure(row.elapsed);
        form->Edit1->SetText(row.beats);
        Click(*form->bCalc);
        EXPECT_EQ(Utf8(form->Label10->Caption()), Utf8(row.rate));
        EXPECT_STATE(Stopped);
        EXPECT_TRUE(boxes.empty());
        // Calc again with the same inputs gives the same text and changes no input.
        Click(*form->bCalc);
        EXPECT_EQ(Utf8(form->Label10->Caption()), Utf8(row.rate));
        // The blanks around "  8  " are passed over in reading the number but stay in the box.
        EXPECT_EQ(form->Edit1->Text(), row.beats);
        EXPECT_EQ(ElapsedTime, row.elapsed);
    }
}

// The comma serves both ways: "8,5" is read as 8.5, and 8.5 * 60000 / 4000 = 127.5 is written
// "127,50". FormatSettings is shared by the whole program; the fixture sets it back when it opens
// the next window.
TEST_F(MainFormBehaviourTest, CalcUsesTheCurrentDecimalSeparator) {
    Measure(4000);
    FormatSettings.DecimalSeparator = u',';
    form->Edit1->SetText(u"8,5");
    Click(*form->bCalc);
    EXPECT_EQ(form->Label10->Caption(), u"127,50");
}

// A locale whose separators are all empty, as the layer reads it: the time and thousands
// separators are left out, and the decimal point is the default one, read and written.
TEST_F(MainFormBehaviourTest, EmptyLocaleSeparatorsReadAndWriteTheDefaultPoint) {
    // Set before Measure, because the captions checked below are written while the measurement
    // runs.
    FormatSettings = {SeparatorFromLocaleValue(u"", DefaultFormatSettings.TimeSeparator),
                      SeparatorFromLocaleValue(u"", DefaultFormatSettings.ThousandSeparator),
                      DecimalSeparatorFromLocaleValue(u"", DefaultFormatSettings.DecimalSeparator)};
    Measure(4000);
    // The time 10:51:28.350 without its two colons; the point before the milliseconds stays.
    EXPECT_EQ(form->Label1->Caption(), u"105128.350");
    EXPECT_EQ(form->Label3->Caption(), u"4000 msec");
    struct Case {
        const char16_t* beats;
        const char16_t* rate;
    };
    // The ".5" row shows that the default point is read without a digit before it, and "7.49" that
    // it is written.
    constexpr Case cases[] = {{u"8", u"119.99"}, {u"8.5", u"127.50"}, {u".5", u"7.49"}};
    for (const Case& c : cases) {
        form->Edit1->SetText(c.beats);
        Click(*form->bCalc);
        EXPECT_EQ(Utf8(form->Label10->Caption()), Utf8(c.rate)) << Utf8(c.beats);
    }
}

// Each error of Calc, with the text its box shows.
struct CalcErrorCase {
    const char* name;
    const char16_t* beats;
    std::uint32_t elapsed;
    const char16_t* message;
};
// Shared by the test with recorded boxes and the one with the system's own box. 1e39 lies above
// the largest single-precision value, about 3.4e38, though a double could hold it. With an elapsed
// time of 0 the dividend decides the message: 8 / 0 is a division by zero, 0 / 0 an invalid
// operation.
constexpr CalcErrorCase CalcErrorCases[] = {
    {"not a number", u"8 beats", 4000, u"'8 beats' は浮動小数点数ではありません."},
    {"empty", u"", 4000, u"'' は浮動小数点数ではありません."},
    {"markup is quoted as typed", u"<b>8</b>", 4000, u"'<b>8</b>' は浮動小数点数ではありません."},
    {"overflow", u"1e39", 4000, u"浮動小数点数のオーバーフロー."},
    {"zero divide", u"8", 0, u"0 による浮動小数点数除算."},
    {"invalid op", u"0", 0, u"不正な浮動小数点数演算命令."},
};

// A failed Calc shows one box and changes nothing else: the earlier result, the typed text, the
// elapsed time, the state and the focus all stay.
TEST_F(MainFormBehaviourTest, CalcErrors) {
    for (const CalcErrorCase& row : CalcErrorCases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Reopen());
        Measure(row.elapsed);
        // A known text in place of the result, so that a Calc that cleared or rewrote it before
        // failing would be noticed.
        form->Label10->SetCaption(u"previous");
        form->Edit1->SetText(row.beats);
        FocusOn("bCalc");
        Key(vk::Space);
        // An assertion that ends the test, since boxes[0] is read next and would not exist in an
        // empty list.
        ASSERT_EQ(boxes.size(), std::size_t{1});
        EXPECT_EQ(Utf8(boxes[0].Text), Utf8(row.message));
        EXPECT_EQ(boxes[0].Caption, Application->Title());
        EXPECT_EQ(boxes[0].Owner, form);
        EXPECT_EQ(form->Label10->Caption(), u"previous");
        EXPECT_EQ(form->Edit1->Text(), row.beats);
        EXPECT_EQ(ElapsedTime, row.elapsed);
        EXPECT_STATE(Stopped);
        EXPECT_EQ(FocusName(), "bCalc");
        // The window goes on as before and the next Calc computes normally.
        Measure(4000);
        form->Edit1->SetText(u"8");
        Click(*form->bCalc);
        EXPECT_EQ(form->Label10->Caption(), u"119.99");
        // Still the one box of the failed Calc, so the second Calc raised none.
        EXPECT_EQ(boxes.size(), std::size_t{1});
    }
}

// The system's own box, as a user sees it: on Windows its texts are read from the
// executable's string table, so the box shows what the table holds.
TEST_F(MainFormBehaviourTest, CalcErrorsInTheSystemsBox) {
    for (const CalcErrorCase& row : CalcErrorCases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Reopen());
        // Must follow Reopen, which installs the recording presenter again; the empty one brings
        // back the real box.
        test::SetErrorBoxPresenter({});
        Measure(row.elapsed);
        form->Edit1->SetText(row.beats);
        SeenErrorBox seen;
        // Set up before the click, because the box opens and is answered during it; seen is read
        // as soon as Click returns.
        InspectNextErrorBox(seen, *form);
        Click(*form->bCalc);
        ASSERT_TRUE(seen.Shown);
        EXPECT_EQ(Utf8(seen.Text), Utf8(row.message));
        EXPECT_EQ(seen.Caption, Application->Title());
        EXPECT_TRUE(seen.ErrorIcon);
        EXPECT_TRUE(seen.OkButtonOnly);
        EXPECT_TRUE(seen.PlainText);
    }
}

// Neither the start nor the stop of a later measurement clears the rate, although it was computed
// from the earlier one.
TEST_F(MainFormBehaviourTest, RateSurvivesNewMeasurements) {
    Measure(4000);
    form->Edit1->SetText(u"8");
    Click(*form->bCalc);
    Key(vk::Escape);
    EXPECT_EQ(form->Label10->Caption(), u"119.99");
    timer.Advance(1000);
    Key(vk::Escape);
    EXPECT_EQ(form->Label10->Caption(), u"119.99");
}

// Label12 shows while stopped and is hidden initially and while measuring. Calc does not affect
// it, whether it succeeds or, as with "x", fails.
TEST_F(MainFormBehaviourTest, PromptLabelRules) {
    EXPECT_FALSE(form->Label12->Visible());
    Key(vk::Escape);
    EXPECT_FALSE(form->Label12->Visible());
    timer.Advance(4000);
    Key(vk::Escape);
    EXPECT_TRUE(form->Label12->Visible());
    form->Edit1->SetText(u"8");
    Click(*form->bCalc);
    EXPECT_TRUE(form->Label12->Visible());
    form->Edit1->SetText(u"x");
    Click(*form->bCalc);
    EXPECT_EQ(boxes.size(), std::size_t{1});
    EXPECT_TRUE(form->Label12->Visible());
    Key(vk::Escape);
    EXPECT_FALSE(form->Label12->Visible());
}

// Random scripts look for an order of actions that loses or doubles a period request. The seed is
// fixed, so a run repeats with the same standard library; another library's distributions may draw
// other scripts. The action n is left out, as bEnd closes the window.
TEST_F(MainFormBehaviourTest, PeriodRequestsStayBalanced) {
    std::mt19937 random(20240517);
    constexpr std::string_view actions = "espc+";
    for (int run = 0; run < 25; ++run) {
        ASSERT_TRUE(Reopen());
        // Calc can still fail when no + falls between start and stop, as in "eec", which measures
        // 0 ms. Its box is recorded and does not hold up the script.
        form->Edit1->SetText(u"8");
        std::string script;
        std::uniform_int_distribution<int> length(1, 30);
        std::uniform_int_distribution<std::size_t> pick(0, actions.size() - 1);
        for (int i = length(random); i > 0; --i) {
            script += actions[pick(random)];
        }
        // Puts the drawn script into a failure message, from which it can be replayed through
        // Perform.
        SCOPED_TRACE(script);
        Perform(script);
        // The end state of a random script is not known beforehand, so it is read from bStop and
        // the other values are checked against it.
        const bool measuring = form->bStop->Enabled();
        EXPECT_NE(form->bStart->Enabled(), measuring);
        EXPECT_EQ(timer.begun - timer.ended, measuring ? 1 : 0);
    }
}

// The three ways of closing must end alike. Closing is not a stop: one full measurement and a
// second start give 2 begun and 1 ended, and the close adds no release, keeps EndTime from the
// first measurement and leaves Label2 hidden.
TEST_F(MainFormBehaviourTest, ClosingWhileMeasuring) {
    for (const std::string_view how : {"End button", "close box", "Close"}) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(Reopen());
        Measure(1000);
        Key(vk::Escape);
        const Tick endTime = EndTime;
        if (how == "End button") {
            Click(*form->bEnd);
        } else if (how == "close box") {
            CloseFromWindowManager(*form);
        } else {
            form->Close();
        }
        ProcessEvents();
        // The closed form is hidden but still exists, so its members can be read until the fixture
        // releases it.
        EXPECT_FALSE(form->Visible());
        EXPECT_TRUE(Application->Terminated());
        EXPECT_EQ(timer.begun, 2);
        EXPECT_EQ(timer.ended, 1);
        EXPECT_EQ(EndTime, endTime);
        EXPECT_FALSE(form->Label2->Visible());
    }
}

// When the window becomes active again, the control that had the focus gets it back. If the window
// itself had it, the first enabled control takes it, which while measuring is bStop.
TEST_F(MainFormBehaviourTest, FirstFocusAndReactivation) {
    struct Case {
        const char* name;
        const char* setup;
        const char* holder;
        const char* focusAfter;
    };
    constexpr Case cases[] = {
        {"Edit1 comes back", "e+e", "Edit1", "Edit1"},
        {"bEnd comes back", "e", "bEnd", "bEnd"},
        {"window: first enabled control", "e", "window", "bStop"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(Reopen());
        Perform(row.setup);
        FocusOn(row.holder);
        // Declared inside the loop, so the second window is gone before the next row reopens the
        // main one.
        TForm other;
        other.SetCaption(u"other");
        other.SetClientSize(200, 100);
        ASSERT_TRUE(ShowActive(other));
        ASSERT_TRUE(Activate(*form));
        EXPECT_EQ(FocusName(), row.focusAfter);
    }
}
