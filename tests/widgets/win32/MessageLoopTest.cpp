#include "platform/widgets/win32/MessageLoop.h"

#include "platform/widgets/TimerServices.h"
#include "tests/widgets/win32/TestWindow.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace quendal::win32 {
namespace {

constexpr UINT Kept = WM_APP + 1;
constexpr UINT Passed = WM_APP + 2;

TEST(Win32MessageLoop, ReturnsTheQuitMessagesExitCode) {
    for (const int code : {0, 1, 5}) {
        PostQuitMessage(code);
        EXPECT_EQ(RunMessageLoop(nullptr), code);
    }
}

TEST(Win32MessageLoop, PreviewSeesEveryMessageFirstAndKeepsWhatItHandles) {
    const testing::TestWindow window;
    std::vector<UINT> previewed;
    (void)PostMessageW(window.Handle(), Passed, 0, 0);
    (void)PostMessageW(window.Handle(), Kept, 0, 0);
    (void)PostMessageW(window.Handle(), Passed, 0, 0);
    PostQuitMessage(0);
    const int code = RunMessageLoop([&previewed, &window](const MSG& message) {
        if (message.hwnd == window.Handle() && message.message >= WM_APP) {
            previewed.push_back(message.message);
        }
        return message.message == Kept;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(previewed, (std::vector<UINT>{Passed, Kept, Passed}));
    EXPECT_EQ(window.Received(WM_APP, WM_APP + 10), (std::vector<UINT>{Passed, Passed}));
}

TEST(Win32MessageLoop, RunsTheFirstIdleWorkOnceAfterEverythingWaiting) {
    const testing::TestWindow window;
    constexpr UINT_PTR Ender = 1;
    std::vector<UINT> seen; // the window's messages as the loop takes them, 0 for the work
    (void)PostMessageW(window.Handle(), Passed, 0, 0);
    (void)PostMessageW(window.Handle(), Passed, 0, 0);
    const auto preview = [&seen, &window](const MSG& message) {
        if (message.hwnd != window.Handle()) {
            return false;
        }
        if (message.message == Kept) {
            // The loop waits for the timer with nothing to do: it is idle again.
            (void)SetTimer(window.Handle(), Ender, 30, nullptr);
        } else if (message.message == WM_TIMER && message.wParam == Ender) {
            (void)KillTimer(window.Handle(), Ender);
            PostQuitMessage(0);
            return true;
        }
        if (message.message >= WM_APP) {
            seen.push_back(message.message);
        }
        return false;
    };
    const auto work = [&seen, &window] {
        seen.push_back(0);
        (void)PostMessageW(window.Handle(), Kept, 0, 0);
    };
    EXPECT_EQ(RunMessageLoop(preview, work), 0);
    EXPECT_EQ(seen, (std::vector<UINT>{Passed, Passed, 0, Kept}));
}

TEST(Win32MessageLoop, TranslatesKeysOnlyAfterThePreview) {
    const testing::TestWindow window;
    const LPARAM keyA = 1 | (static_cast<LPARAM>(MapVirtualKeyW('A', MAPVK_VK_TO_VSC)) << 16);
    for (const bool keep : {false, true}) {
        const auto charsBefore = window.Received(WM_CHAR, WM_CHAR).size();
        (void)PostMessageW(window.Handle(), WM_KEYDOWN, 'A', keyA);
        PostQuitMessage(0);
        (void)RunMessageLoop(
            [keep](const MSG& message) { return keep && message.message == WM_KEYDOWN; });
        // The quit message ends the loop before the WM_CHAR that TranslateMessage posted.
        testing::PumpPendingMessages();
        const auto chars = window.Received(WM_CHAR, WM_CHAR).size() - charsBefore;
        EXPECT_EQ(chars, keep ? 0U : 1U) << (keep ? "key kept by the preview" : "key passed");
    }
}

TEST(Win32MessageLoop, AKeyHandledLateReadsTheCounterAtItsInput) {
    const testing::TestWindow window;
    ASSERT_NE(SetForegroundWindow(window.Handle()), FALSE);
    testing::PumpPendingMessages();
    // The input's own time, two seconds back, as a program held up that long would find it.
    constexpr DWORD AgeMs = 2000;
    INPUT key{};
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = VK_F8;
    key.ki.time = GetTickCount() - AgeMs;
    const Tick counterAtInput = ::timeGetTime() - AgeMs;
    ASSERT_EQ(SendInput(1, &key, sizeof key), 1U);
    key.ki.dwFlags = KEYEVENTF_KEYUP;
    key.ki.time = 0;
    ASSERT_EQ(SendInput(1, &key, sizeof key), 1U);
    // The system delivers input on its own time: the loop runs until the key comes, or gives up.
    const UINT_PTR giveUp = SetTimer(nullptr, 0, 5000, nullptr);
    std::optional<Tick> read;
    (void)RunMessageLoop([&read](const MSG& message) {
        if (message.message == WM_KEYDOWN && message.wParam == VK_F8) {
            read = SystemTimer().timeGetTime();
            PostQuitMessage(0);
        } else if (message.message == WM_TIMER && message.hwnd == nullptr) {
            PostQuitMessage(1);
        }
        return false;
    });
    (void)KillTimer(nullptr, giveUp);
    ASSERT_TRUE(read.has_value()) << "the key never came";
    // Near the input (a tick either way, more should the tick be late on a loaded machine),
    // where the handler's own reading would be two seconds later.
    constexpr Tick Near = 100;
    EXPECT_LE(static_cast<Tick>(*read - counterAtInput + Near), 2 * Near);
}

} // namespace
} // namespace quendal::win32
