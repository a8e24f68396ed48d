// The application object and the layer's runtime behaviour: error display,
// the real error box, format settings and their refresh, show commands,
// buttons pressed from code, the focus rule, the window icon and the timer
// services.

#include "platform/widgets/Application.h"

#include "platform/runtime/Fpu.h"
#include "platform/runtime/Messages.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/LocaleSettings.h"
#include "platform/widgets/TimerServices.h"
#include "tests/support/LayerAccess.h"
#include "tests/support/MisplacedLayout.h"
#include "tests/support/WindowDriver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// windows.h first: mmsystem.h needs its types.
#include <mmsystem.h>
#else
#include <locale.h>
#endif

namespace quendal {

// Failure messages show the separators as code points.
void PrintTo(const TFormatSettings& settings, std::ostream* out) {
    *out << "{time U+" << std::hex << int(settings.TimeSeparator) << ", thousands U+"
         << int(settings.ThousandSeparator) << ", decimal U+" << int(settings.DecimalSeparator)
         << std::dec << '}';
}

} // namespace quendal

using namespace quendal;
using namespace quendal::test;

namespace {

// The platform's own millisecond counter, the one timeGetTime must follow.
std::uint64_t PlatformMilliseconds() {
#ifdef _WIN32
    // The counter is a 32-bit DWORD that wraps after about 49.7 days, so the widened value can
    // drop back to 0 between two calls.
    return ::timeGetTime();
#else
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are cut, not rounded, to milliseconds: 2 s and 3,999,999 ns give 2003.
    return static_cast<std::uint64_t>(now.tv_sec) * 1000U +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
#endif
}

// Both branches fill the caller's own struct instead of the static buffer std::localtime shares;
// note that the two functions take their arguments in opposite order.
std::tm LocalTimeOf(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &when);
#else
    localtime_r(&when, &local);
#endif
    return local;
}

// Whether the system has the locale's data; Windows always has it.
bool LocaleInstalled(const char* name) {
#ifdef _WIN32
    (void)name;
    return true;
#else
    const std::string full = std::string(name) + ".UTF-8";
    // Builds a separate locale object, so the probe leaves the process's current locale alone. A
    // zero handle means the data could not be loaded, and there is then nothing to free.
    locale_t locale = newlocale(LC_ALL_MASK, full.c_str(), locale_t{});
    if (locale == locale_t{}) {
        return false;
    }
    freelocale(locale);
    return true;
#endif
}

// A form with two buttons, the second one after the first in the Tab cycle.
class TwoButtonForm final : public TForm {
public:
    // The button references declared below have initializers that run before this body, so both
    // buttons already exist here.
    TwoButtonForm() {
        first.SetTabOrder(0);
        first.SetTabStop(true);
        first.SetBounds(10, 10, 80, 30);
        second.SetTabOrder(1);
        second.SetTabStop(true);
        second.SetBounds(100, 10, 80, 30);
        SetClientSize(200, 100);
    }
    TButton& first = CreateControl<TButton>("first");
    TButton& second = CreateControl<TButton>("second");
};

// Run ends the application's life (it tears the toolkit down), so every test that runs the
// loop does it in a process of its own: the child reports what it saw on stderr.
[[noreturn]] void ReportAndExit(const std::string& seen) {
    // The death tests match their expected text from this prefix on, so it must stay the same in
    // both places.
    std::fprintf(stderr, "seen: %s\n", seen.c_str());
    std::fflush(stderr);
    std::exit(0);
}

// The words become part of the child process's report and must match those in ShowCommandCases.
const char* StateName(TShowState state) {
    switch (state) {
    case TShowState::Maximized:
        return "maximized";
    case TShowState::Minimized:
        return "minimized";
    default:
        return "normal";
    }
}

// Swaps the error box for a recorder, so that a test can raise errors without a modal box stopping
// it, and then puts the shared Application object back for the next test.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The callback captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        test::SetErrorBoxPresenter(
            [this](const ErrorBoxRequest& request) { boxes.push_back(request); });
    }

    void TearDown() override {
        test::SetErrorBoxPresenter({});
        Application->OnException = nullptr;
        // The locale goes back first; the update after it then reads the user's own separators and
        // not those a test switched to.
        RestoreUserLocale();
        Application->UpdateFormatSettings();
        Application->SetStartupShowCommand(showcommand::Normal);
        // Tests that call CreateForm do not delete the form themselves; it is let go here.
        Application->ReleaseForms();
    }

    // Sends an error down the path of a failing event handler with no sender. The exception stops
    // in GuardedCall and ends up in the recorder or in OnException.
    static void Raise(const std::function<void()>& thrower) { GuardedCall(nullptr, thrower); }

    std::vector<ErrorBoxRequest> boxes;
};

using ApplicationDeathTest = ApplicationTest;

TEST_F(ApplicationTest, StartUpSetsTheConventionTheSettingsAndTheTitle) {
    // SetUp touches nothing but the error box presenter, so these values are what start-up left
    // behind.
    EXPECT_EQ(Get8087CW(), ConventionControlWord);
    EXPECT_EQ(FormatSettings, UserFormatSettings());
    EXPECT_FALSE(Application->Title().empty());
}

enum class ErrorKind { RuntimeError, StandardException, Anything, InnerError, OutOfMemory };

// One way of failing and the exact text the box must then show.
struct ErrorCase {
    const char* name;
    ErrorKind kind;
    const char16_t* shown;
};

// The box ends the message with a full stop, so "boom" is expected as "boom.". A thrown int
// carries no message and gets the general text, and a nested error shows the inner message, not
// "outer".
constexpr ErrorCase ErrorCases[] = {
    {"runtime error", ErrorKind::RuntimeError, u"0 による浮動小数点数除算."},
    {"standard exception", ErrorKind::StandardException, u"boom."},
    {"anything else", ErrorKind::Anything, u"アプリケーションエラー."},
    {"inner error", ErrorKind::InnerError, u"inner."},
    {"memory running out", ErrorKind::OutOfMemory, u"メモリが不足しています."},
};

// InnerError leaves the switch and reaches the throw at the end, so the function throws for each
// kind and keeps its noreturn promise.
[[noreturn]] void Throw(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::RuntimeError:
        throw EZeroDivide(MessageText(MessageId::ZeroDivide));
    case ErrorKind::StandardException:
        throw std::runtime_error("boom");
    case ErrorKind::Anything:
        throw 42;
    case ErrorKind::InnerError:
        break;
    case ErrorKind::OutOfMemory:
        throw std::bad_alloc();
    }
    throw EConvertError(u"outer", std::make_shared<const Exception>(u"inner"));
}

TEST_F(ApplicationTest, ErrorsReachTheBoxOwnedByTheActiveForm) {
    TForm* window = nullptr;
    Application->CreateForm(window);
    // The Owner check below needs this form to be the active one, so the test stops here if it
    // cannot be activated.
    ASSERT_TRUE(ShowActive(*window));
    for (const ErrorCase& row : ErrorCases) {
        // Emptied for each row, so that a count of 1 and boxes[0] speak of this row's error alone.
        boxes.clear();
        Raise([&row] { Throw(row.kind); });
        ASSERT_EQ(boxes.size(), 1U) << row.name;
        EXPECT_EQ(boxes[0].Text, row.shown) << row.name;
        EXPECT_EQ(boxes[0].Caption, Application->Title()) << row.name;
        EXPECT_EQ(boxes[0].Owner, window) << row.name;
    }
}

TEST_F(ApplicationTest, TheBoxCarriesTheIconTheApplicationNames) {
    // Raised before an icon is named, so the first request must carry an empty name; the second,
    // raised after SetIcon, must carry the new one.
    Raise([] { throw EZeroDivide(MessageText(MessageId::ZeroDivide)); });
    Application->SetIcon("mainicon");
    Raise([] { throw EZeroDivide(MessageText(MessageId::ZeroDivide)); });
    // TearDown does not reset the icon. Doing it ahead of the ASSERT means a failure there cannot
    // leave the icon set for later tests.
    Application->SetIcon("");
    ASSERT_EQ(boxes.size(), 2U);
    EXPECT_EQ(boxes[0].Icon, "");
    EXPECT_EQ(boxes[1].Icon, "mainicon");
}

TEST_F(ApplicationTest, AbortIsSilent) {
    // EAbort ends an operation without telling the user, so nothing may reach the recorder.
    Raise([] { throw EAbort(u"quiet"); });
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationTest, OnExceptionReplacesTheBox) {
    TObject sender;
    TObject* seenSender = nullptr;
    std::u16string seenMessage;
    // The handler refers to locals of this test, which is why TearDown clears it.
    Application->OnException = [&](TObject* from, const Exception& error) {
        seenSender = from;
        seenMessage = error.Message;
    };
    // Calls GuardedCall directly because Raise passes no sender, and the sender is part of what is
    // checked.
    GuardedCall(&sender, [] { throw EOverflow(MessageText(MessageId::Overflow)); });
    EXPECT_EQ(seenSender, &sender);
    // The handler gets the message as it was thrown, without the full stop the box adds.
    EXPECT_EQ(seenMessage, MessageText(MessageId::Overflow));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ApplicationTest, ErrorLeavesNoPendingFloatingPointFlag) {
    Raise([] {
        // Volatile keeps the compiler from working out the quotient beforehand: the division
        // really runs and sets the processor's divide-by-zero flag, which handling the error then
        // has to clear.
        volatile double zero = 0.0;
        volatile double result = 1.0 / zero;
        (void)result;
        throw EZeroDivide(MessageText(MessageId::ZeroDivide));
    });
    EXPECT_FALSE(FpuErrorFlagsPending());
    EXPECT_EQ(Get8087CW(), ConventionControlWord);
}

TEST_F(ApplicationTest, RealErrorBox) {
    // Takes the recorder away, so the error opens the real box and boxes stays empty in this test.
    test::SetErrorBoxPresenter({});
    TwoButtonForm* created = nullptr;
    Application->CreateForm(created); // the application knows it as a window that can be active
    TwoButtonForm& f = *created;
    // Counts the keys that reach the form's own handler; it must still be 0 once the box has
    // closed.
    int keysSeenWhileModal = 0;
    f.KeyPreview = true;
    f.OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { ++keysSeenWhileModal; };
    f.second.OnClick = [](TObject*) {
        // The tags show whether the box treats the message as plain text: they must come out as
        // written, not turn into bold type.
        throw EConvertError(u"'<b>x</b>' は浮動小数点数ではありません");
    };
    ASSERT_TRUE(ShowActive(f));
    f.second.SetFocus();

    SeenErrorBox seen;
    // Has to be set up before the click, because the click does not return until the modal box it
    // opens has been closed.
    InspectNextErrorBox(seen, f);
    Click(f.second);

    // The other fields describe a box that was seen, so they are not checked if none appeared.
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Caption, Application->Title());
    EXPECT_EQ(seen.Text, u"'<b>x</b>' は浮動小数点数ではありません.");
    EXPECT_TRUE(seen.ErrorIcon);
    EXPECT_TRUE(seen.OkButtonOnly);
    EXPECT_TRUE(seen.PlainText);
    EXPECT_TRUE(seen.BlocksOtherWindows);
    EXPECT_EQ(seen.Owner, &f);
    EXPECT_EQ(keysSeenWhileModal, 0);
    // The form may become active again only after some events have run, so the test waits before
    // asking which control has the focus. It must be the button that had it before the box.
    EXPECT_TRUE(WaitUntil([&f] { return Application->ActiveForm() == &f; }));
    EXPECT_EQ(FocusName(f), "second");
}

TEST_F(ApplicationTest, FormatSettingsFollowLocaleChanges) {
    // The separators expected below come from the data of these locales, so without them the test
    // is skipped, not failed.
    if (!LocaleInstalled("de_DE") || !LocaleInstalled("fi_FI")) {
        GTEST_SKIP() << "the de_DE and fi_FI locales (UTF-8) are not installed here";
    }
    ChangeUserLocale("de_DE");
    // The values are the time, thousands and decimal separators in that order: 1234.5 is written
    // 1.234,5 in German.
    EXPECT_EQ(FormatSettings, (TFormatSettings{u':', u'.', u','}));
    EXPECT_EQ(FormatSettings, UserFormatSettings());

    // Finnish groups digits with a no-break space: which one depends on the system's data.
    ChangeUserLocale("fi_FI");
    EXPECT_EQ(int(FormatSettings.TimeSeparator), int(u'.'));
    EXPECT_EQ(int(FormatSettings.DecimalSeparator), int(u','));
    // Rules out the German full stop left over from the step before; the comparison with
    // UserFormatSettings then checks the exact character.
    EXPECT_NE(int(FormatSettings.ThousandSeparator), int(u'.'));
    EXPECT_EQ(FormatSettings, UserFormatSettings());

    RestoreUserLocale();
    EXPECT_EQ(FormatSettings, UserFormatSettings());
}

struct ShowCommandCase {
    const char* name;
    int command;
    const char* seen;
};

// The last row expects a value outside the three named commands to act as the normal one.
constexpr ShowCommandCase ShowCommandCases[] = {
    {"normal", showcommand::Normal, "normal, shown, released"},
    {"maximized", showcommand::Maximized, "maximized, shown, released"},
    {"minimized", showcommand::MinimizedNoActivate, "minimized, shown, released"},
    {"other value", 5, "normal, shown, released"},
};

// Runs in the child process. The posted callback adds the state and visibility, and the code after
// Run adds whether the form was released: "normal" + ", shown" + ", released".
[[noreturn]] void RunWithShowCommand(int command) {
    Application->SetStartupShowCommand(command);
    TForm* form = nullptr;
    Application->CreateForm(form);
    // The first form created should become the main form. If it does not, the report starts with
    // other words and the match fails.
    std::string seen = Application->MainForm() == form ? "" : "not the main form, ";
    PostToEventLoop([&seen, form] {
        seen += StateName(form->WindowState());
        seen += form->Visible() ? ", shown" : ", hidden";
        form->Close(); // closing the main form ends the loop
    });
    Application->Run();
    // Run releases the forms, so form may dangle by now; the application is asked and the pointer
    // is left alone.
    seen += Application->MainForm() == nullptr ? ", released" : ", kept";
    ReportAndExit(seen);
}

TEST_F(ApplicationDeathTest, RunHonoursTheShowCommand) {
    // This style starts the test program afresh for the child instead of going on from a bare
    // fork, so the child does not inherit a half-copied toolkit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const ShowCommandCase& row : ShowCommandCases) {
        // The expected text is a pattern searched for in the child's stderr, so other output
        // around it does no harm.
        EXPECT_EXIT(RunWithShowCommand(row.command), ::testing::ExitedWithCode(0),
                    std::string("seen: ") + row.seen)
            << row.name;
    }
}

[[noreturn]] void CloseASecondForm() {
    TForm* main = nullptr;
    TForm* other = nullptr;
    // Created first, so this one is the main form.
    Application->CreateForm(main);
    Application->CreateForm(other);
    std::string seen;
    PostToEventLoop([other] {
        other->Show();
        CloseFromWindowManager(*other);
    });
    // A second callback, so that the close request from the first has been dealt with before the
    // state is read. The order of the two posts matters.
    PostToEventLoop([&seen, main, other] {
        seen += other->Visible() ? "other shown" : "other closed";
        seen += Application->Terminated() ? ", ended" : ", running";
        seen += main->Visible() ? ", main shown" : ", main hidden";
        // Closing the other form leaves the loop running, so without this line Run would not
        // return and the child would hang.
        main->Close();
    });
    Application->Run();
    ReportAndExit(seen);
}

TEST_F(ApplicationDeathTest, ClosingAFormOtherThanTheMainFormKeepsRunning) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CloseASecondForm(), ::testing::ExitedWithCode(0),
                "seen: other closed, running, main shown");
}

[[noreturn]] void TerminateThenRun() {
    TForm* form = nullptr;
    Application->CreateForm(form);
    bool ran = false;
    // Posted before Terminate, so the callback is waiting when Run is called; ran stays false only
    // if the loop is really skipped.
    PostToEventLoop([&ran] { ran = true; });
    Application->Terminate();
    Application->Run(); // returns at once
    std::string seen = ran ? "loop ran" : "no loop";
    // The forms must be released even when the loop did not run.
    seen += Application->MainForm() == nullptr ? ", released" : ", kept";
    ReportAndExit(seen);
}

TEST_F(ApplicationDeathTest, TerminateBeforeRunSkipsTheLoop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TerminateThenRun(), ::testing::ExitedWithCode(0), "seen: no loop, released");
}

TEST_F(ApplicationTest, OnCreateErrorIsShownAndCreationCompletes) {
    // The handler is set in the constructor, so CreateForm must call OnCreate after construction.
    // The error goes to the box, and the caller still gets a usable main form.
    struct FailingForm : TForm {
        FailingForm() {
            OnCreate = [](TObject*) { throw EConvertError(u"created"); };
        }
    };
    FailingForm* form = nullptr;
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Application->MainForm(), form);
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].Text, u"created.");
}

TEST_F(ApplicationTest, LoadFormFailsOnAMissingParent) {
    TForm form;
    EXPECT_THROW(test::LoadMisplacedLayout(form), Exception);
}

TEST_F(ApplicationTest, IconIsLoadedRightAfterTheFirstPaint) {
    TwoButtonForm f;
    f.SetIcon("window");
    EXPECT_TRUE(WindowIconSizes(f).empty()); // nothing is decoded while the window is being built
    ASSERT_TRUE(ShowActive(f));
    // The icon arrives while events are processed, not during ShowActive itself, so the test polls
    // for it.
    EXPECT_TRUE(WaitUntil([&f] { return !WindowIconSizes(f).empty(); }));
}

TEST_F(ApplicationTest, IconSetOnAShownWindowIsLoadedSoon) {
    TwoButtonForm f;
    ASSERT_TRUE(ShowActive(f));
    f.SetIcon("window");
    EXPECT_TRUE(WaitUntil([&f] { return !WindowIconSizes(f).empty(); }));
}

TEST_F(ApplicationTest, FormWithoutIconHasNoImages) {
    TwoButtonForm f;
    ASSERT_TRUE(ShowActive(f));
    // Gives a late icon load the chance to happen; without it the empty result would prove little.
    ProcessEvents();
    EXPECT_TRUE(WindowIconSizes(f).empty());
}

TEST_F(ApplicationTest, ClickFromCodeIgnoresEnabledAndVisible) {
    TwoButtonForm f;
    int clicks = 0;
    f.first.OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, &f.first);
        ++clicks;
    };
    ASSERT_TRUE(ShowActive(f));
    f.first.SetEnabled(false);
    // Click called from code runs the handler whatever the button's state. The count goes to 1
    // here, stays at 1 after the mouse click on the disabled button, and reaches 2 once the button
    // is hidden as well.
    f.first.Click();
    EXPECT_EQ(clicks, 1);
    Click(f.first); // a person cannot press a disabled button
    ProcessEvents();
    EXPECT_EQ(clicks, 1);
    f.first.SetVisible(false);
    f.first.Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ApplicationTest, ClickErrorsPropagateToTheCaller) {
    TwoButtonForm f;
    f.first.OnClick = [](TObject*) { throw EOverflow(MessageText(MessageId::Overflow)); };
    // No GuardedCall stands between the handler and this caller, so the exception comes through
    // and no box is asked for.
    EXPECT_THROW(f.first.Click(), EOverflow);
    EXPECT_TRUE(boxes.empty());
}

struct FocusLossCase {
    const char* name;
    bool hide;
};

constexpr FocusLossCase FocusLossCases[] = {{"disabled", false}, {"hidden", true}};

TEST_F(ApplicationTest, DisablingOrHidingTheFocusedControlFocusesTheForm) {
    for (const FocusLossCase& row : FocusLossCases) {
        // A new form for each row, so the button disabled or hidden in one row does not affect the
        // next.
        TwoButtonForm f;
        ASSERT_TRUE(ShowActive(f)) << row.name;
        f.first.SetFocus();
        ASSERT_EQ(FocusName(f), "first") << row.name;
        if (row.hide) {
            f.first.SetVisible(false);
        } else {
            f.first.SetEnabled(false);
        }
        // FocusName gives "window" when the form itself holds the focus; the focus must not move
        // on to the second button, which could still take it here.
        EXPECT_EQ(FocusName(f), "window") << row.name;
        EXPECT_EQ(f.ActiveControl(), nullptr) << row.name;
        // An unfocused control changes nothing.
        f.second.SetEnabled(false);
        EXPECT_EQ(FocusName(f), "window") << row.name;
    }
}

TEST_F(ApplicationTest, WhatAFormIsGivenBeforeItsFirstControlHolds) {
    struct EmptyForm final : public TForm {};
    EmptyForm f;
    f.SetCaption(u"Before any control");
    f.SetClientSize(210, 90);
    EXPECT_EQ(f.Caption(), u"Before any control");
    EXPECT_EQ(f.ClientWidth(), 210);
    EXPECT_EQ(f.ClientHeight(), 90);
    // Differs from the first size, so the checks after showing can tell the last size given from
    // the earlier one.
    f.SetClientSize(230, 95); // and what it is given afterwards
    TButton& button = f.CreateControl<TButton>("button");
    button.SetBounds(10, 10, 80, 30);
    ASSERT_TRUE(ShowActive(f));
    EXPECT_EQ(f.ClientWidth(), 230);
    EXPECT_EQ(f.ClientHeight(), 95);
    EXPECT_EQ(f.Caption(), u"Before any control");
    EXPECT_TRUE(button.Showing());
}

TEST_F(ApplicationTest, AClickFocusesAButtonMadeBeforeOrAfterItsFormWasShown) {
    TwoButtonForm f; // its buttons made while it is hidden
    ASSERT_TRUE(ShowActive(f));
    TButton& later = f.CreateControl<TButton>("later");
    // Spans 50 to 80 vertically, within the client height of 100 and below the other buttons, so
    // the click can reach it.
    later.SetBounds(10, 50, 80, 30);
    later.SetVisible(true); // Qt shows a child made in a shown window only when told
    for (TButton* button : {&f.second, &later}) {
        // The focus has to move on each pass, first to the button made before showing and then to
        // the later one.
        Click(*button);
        EXPECT_EQ(FocusName(f), button->Name());
        EXPECT_EQ(f.ActiveControl(), button);
    }
}

TEST(TimerServices, CounterIsThePlatformsMillisecondCounter) {
    SystemTimerServices timer;
    const std::uint64_t before = PlatformMilliseconds();
    const Tick reading = timer.timeGetTime();
    const std::uint64_t after = PlatformMilliseconds();
    const auto low = static_cast<Tick>(before);
    // The reading must lie between the two platform readings. Subtracting in Tick's own width
    // keeps this true across a wrap: from Tick's highest value to 1 the distance is 2. A reading
    // earlier than before gives a huge distance and fails.
    EXPECT_LE(static_cast<Tick>(reading - low), static_cast<Tick>(after - before));
}

TEST(TimerServices, WallClockIsLocalTimeWithMilliseconds) {
    SystemTimerServices timer;
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const TSystemTime reading = timer.GetLocalTime();
        const std::time_t after = std::time(nullptr);
        // If the second changed during the reading, it could belong to either one, and comparing
        // it with before could fail without cause.
        if (before != after) {
            continue; // a second boundary passed; read again
        }
        const std::tm local = LocalTimeOf(before);
        // The tm struct counts years from 1900 and months from 0, so 124 stands for 2024 and month
        // 0 for January.
        EXPECT_EQ(int(reading.wYear), local.tm_year + 1900);
        EXPECT_EQ(int(reading.wMonth), local.tm_mon + 1);
        EXPECT_EQ(int(reading.wDay), local.tm_mday);
        EXPECT_EQ(int(reading.wHour), local.tm_hour);
        EXPECT_EQ(int(reading.wMinute), local.tm_min);
        // tm_sec may be 60 in a leap second; the reading is then expected to stay at 59.
        EXPECT_EQ(int(reading.wSecond), std::min(local.tm_sec, 59));
        EXPECT_LT(reading.wMilliseconds, 1000);
        // One reading within a single second is enough; the failure below is reached only after
        // five attempts that each crossed a second.
        return;
    }
    FAIL() << "the clock never stayed within one second";
}

TEST(TimerServices, PeriodRequestsAreCounted) {
    SystemTimerServices timer;
    // Two requests for the same period count as two, so one release leaves 1. The third release
    // must leave the count at 0 and not take it to -1.
    timer.timeBeginPeriod(1);
    timer.timeBeginPeriod(1);
    EXPECT_EQ(test::OutstandingPeriodRequests(timer), 2);
    timer.timeEndPeriod(1);
    EXPECT_EQ(test::OutstandingPeriodRequests(timer), 1);
    timer.timeEndPeriod(1);
    timer.timeEndPeriod(1); // an unmatched release is refused
    EXPECT_EQ(test::OutstandingPeriodRequests(timer), 0);
}

TEST(TimerServices, WallClockToleranceFollowsThePeriodHeld) {
    // Linux's clocks run in ns: their cut to the ms alone. Windows' move on at the timer's
    // interrupt: by default the system tick, every ms while the 1 ms period is held.
#ifdef _WIN32
    constexpr std::uint32_t Idle = 17;
    constexpr std::uint32_t Held = 2;
#else
    constexpr std::uint32_t Idle = 1;
    constexpr std::uint32_t Held = 1;
#endif
    SystemTimerServices timer;
    EXPECT_EQ(timer.WallClockToleranceMs(), Idle);
    timer.timeBeginPeriod(1);
    // The tolerance follows the requests while the same object is in use, and drops back once the
    // last one is released. Off Windows both values are 1, so there the test shows that a request
    // changes nothing.
    EXPECT_EQ(timer.WallClockToleranceMs(), Held);
    timer.timeEndPeriod(1);
    EXPECT_EQ(timer.WallClockToleranceMs(), Idle);
}

} // namespace
