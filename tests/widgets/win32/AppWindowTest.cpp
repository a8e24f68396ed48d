/*
 * Checks the program's hidden application window by sending it system messages and counting which
 * callbacks run. Each test builds its own window with the callbacks of CountingEvents, which write
 * to a Counts object local to the test, so no state passes between tests. SendMessageW to a window
 * of the same thread returns only after the window has handled the message, so the counters can be
 * read straight after each call.
 */
#include "platform/widgets/win32/AppWindow.h"

#include "tests/widgets/win32/TestWindow.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace quendal::win32 {
namespace {

struct Counts {
    int settingsChanged = 0;
    int sessionEnding = 0;
    int errors = 0;
};

// The callbacks keep a reference to counts, so it must outlive the window; the tests declare it
// first for that reason. The error callback adds 1 only while an exception is being handled, so a
// call from outside a catch block would leave the count unchanged.
AppWindowEvents CountingEvents(Counts& counts) {
    return {[&counts] { ++counts.settingsChanged; }, [&counts] { ++counts.sessionEnding; },
            [&counts] { counts.errors += std::current_exception() ? 1 : 0; }};
}

TEST(Win32AppWindow, IsAHiddenUnownedTopLevelWindowKeptOffTheTaskbar) {
    Counts counts;
    const AppWindow window(u"Quendal", CountingEvents(counts));
    ASSERT_NE(window.Handle(), nullptr);
    EXPECT_EQ(IsWindowVisible(window.Handle()), FALSE);
    EXPECT_EQ(GetParent(window.Handle()), nullptr);
    EXPECT_EQ(GetWindow(window.Handle(), GW_OWNER), nullptr);
    EXPECT_EQ(GetAncestor(window.Handle(), GA_ROOT), window.Handle());
    const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window.Handle(), GWL_EXSTYLE));
    EXPECT_NE(extended & WS_EX_TOOLWINDOW, 0U);
    EXPECT_EQ(extended & WS_EX_APPWINDOW, 0U);
}

TEST(Win32AppWindow, PassesOnSettingChangesAndTheTaskbarsReturn) {
    Counts counts;
    const AppWindow window(u"Quendal", CountingEvents(counts));
    (void)SendMessageW(window.Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    EXPECT_EQ(counts.settingsChanged, 1);
    (void)SendMessageW(window.Handle(), RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    // The shell broadcasts the registered TaskbarCreated message when it creates the taskbar anew.
    // It arrives through the same callback as a settings change, hence 2.
    EXPECT_EQ(counts.settingsChanged, 2);
    (void)SendMessageW(window.Handle(), WM_SETTINGCHANGE, 0, 0);
    // The setting's name in the lParam may be null, and the change must be passed on all the same.
    EXPECT_EQ(counts.settingsChanged, 3);
    EXPECT_EQ(counts.sessionEnding, 0);
}

TEST(Win32AppWindow, ReceivesTheSystemsBroadcast) {
    Counts counts;
    const AppWindow window(u"Quendal", CountingEvents(counts));
    // A message-only window receives no broadcasts, so this test fails if the window ever stops
    // being a true top-level window.
    DWORD_PTR result = 0;
    (void)SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                              reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000, &result);
    EXPECT_EQ(counts.settingsChanged, 1);
}

TEST(Win32AppWindow, PassesOnOnlyASessionThatReallyEnds) {
    Counts counts;
    const AppWindow window(u"Quendal", CountingEvents(counts));
    (void)SendMessageW(window.Handle(), WM_QUERYENDSESSION, 0, 0);
    (void)SendMessageW(window.Handle(), WM_ENDSESSION, FALSE, 0);
    // Neither the question whether the session may end nor its cancellation counts as an end; only
    // WM_ENDSESSION with TRUE does.
    EXPECT_EQ(counts.sessionEnding, 0);
    (void)SendMessageW(window.Handle(), WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(counts.sessionEnding, 1);
    EXPECT_EQ(counts.settingsChanged, 0);
}

TEST(Win32AppWindow, AnErrorInAHandlerGoesToTheErrorHandlerNotTheSystem) {
    Counts counts;
    AppWindowEvents events = CountingEvents(counts);
    events.SettingsChanged = [] { throw std::runtime_error("settings"); };
    const AppWindow window(u"Quendal", std::move(events));
    (void)SendMessageW(window.Handle(), WM_SETTINGCHANGE, 0, 0);
    EXPECT_EQ(counts.errors, 1);
    (void)SendMessageW(window.Handle(), WM_SETTINGCHANGE, 0, 0);
    // The second message shows that the window goes on working after the first error.
    EXPECT_EQ(counts.errors, 2);
}

} // namespace
} // namespace quendal::win32
