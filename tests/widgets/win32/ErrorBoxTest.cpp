/*
 * Checks the modal error box from a second thread, because ShowErrorBox returns only once the box
 * has been answered. Each test starts a watcher for its own thread, shows the box, and then takes
 * the watcher's findings from the future. The watcher polls for the box, reads it while it is up
 * and posts OK, which lets the test's thread go on; it must therefore be started before the box is
 * shown. One watcher records look, owner and buttons, the other records position and what Ctrl+C
 * copies.
 */
#include "platform/widgets/win32/ErrorBox.h"

#include "platform/runtime/Messages.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/win32/WideText.h"
#include "tests/support/win32/WindowQueries.h"
#include "tests/widgets/win32/TestWindow.h"

#include <array>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace quendal::win32 {
namespace {

using namespace std::chrono_literals;
using testing::ClassOf;

// What a message box showed, read from another thread while it was up.
struct SeenBox {
    // Stays false when no box came in time; the other fields then hold only their defaults, so the
    // tests assert this one first.
    bool found = false;
    std::u16string caption;
    std::u16string text;
    HWND owner = nullptr;
    bool appWindowEnabled = true; ///< the program's own window, while the box was up
    bool hasIcon = false;
    int buttons = 0;
};

std::u16string TextOf(HWND window) {
    std::array<wchar_t, 512> text{};
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return FromWide(std::wstring_view(text.data(), static_cast<std::size_t>(length)));
}

// Runs on the watcher's thread. Reading the texts sends messages to the box's thread, which can
// answer them because the box runs its own message loop while it is up.
SeenBox Inspect(HWND box, HWND appWindow) {
    SeenBox seen;
    seen.found = true;
    seen.caption = TextOf(box);
    seen.owner = GetWindow(box, GW_OWNER);
    seen.appWindowEnabled = IsWindowEnabled(appWindow) != FALSE;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
        // The comparison is case-sensitive, so both spellings of the class name are accepted.
        if (ClassOf(child) == L"Button" || ClassOf(child) == L"BUTTON") {
            // A message box may contain hidden buttons, so only those with WS_VISIBLE count.
            seen.buttons += (style & WS_VISIBLE) != 0 ? 1 : 0;
        } else if ((style & SS_TYPEMASK) == SS_ICON) {
            // A static of the icon type is not enough: STM_GETICON returns 0 when no icon is set
            // in it.
            seen.hasIcon = seen.hasIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
        }
    }
    // The message boxes of Windows and Wine both hold the message in the static 0xFFFF.
    seen.text = TextOf(GetDlgItem(box, 0xFFFF));
    return seen;
}

// Reads the first box the thread shows, then presses its OK button.
std::future<SeenBox> WatchForBox(DWORD thread, HWND appWindow) {
    // The async policy is required. A deferred task would start only at get(), which comes after
    // ShowErrorBox, and the box would wait for an answer that never comes.
    return std::async(std::launch::async, [thread, appWindow] {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (const HWND box = testing::VisibleMessageBoxOf(thread); box != nullptr) {
                const SeenBox seen = Inspect(box, appWindow);
                (void)PostMessageW(box, WM_COMMAND, IDOK, 0);
                return seen;
            }
            std::this_thread::sleep_for(10ms);
        }
        return SeenBox{};
    });
}

TEST(Win32ErrorBox, ShowsTheTextAsDataUnderTheCaptionOwnedByTheActiveWindow) {
    struct Case {
        const char* name;
        std::u16string text;
    };
    // Each text must arrive unchanged: the & must not become an access key mark, nor %s, the
    // backslash with n, or the tags be interpreted. The empty message must still bring up a box.
    const Case cases[] = {
        {"Japanese message", u"0 による浮動小数点数除算."},
        {"marks that mean something elsewhere",
         u"'&a %s %n \\n <b>x</b>' は浮動小数点数ではありません."},
        {"empty", u""},
    };
    const testing::TestWindow owner;
    // The box gets its owner from GetActiveWindow below, so the test window has to be active for
    // the owner checks to mean anything.
    ASSERT_EQ(GetActiveWindow(), owner.Handle());
    for (const Case& c : cases) {
        auto watcher = WatchForBox(GetCurrentThreadId(), owner.Handle());
        ShowErrorBox(GetActiveWindow(), u"Quendal", c.text);
        const SeenBox seen = watcher.get();
        ASSERT_TRUE(seen.found) << c.name;
        EXPECT_EQ(seen.caption, u"Quendal") << c.name;
        EXPECT_EQ(seen.text, c.text) << c.name;
        EXPECT_EQ(seen.owner, owner.Handle()) << c.name;
        EXPECT_FALSE(seen.appWindowEnabled) << c.name << ": the window took input under the box";
        EXPECT_TRUE(seen.hasIcon) << c.name;
        EXPECT_EQ(seen.buttons, 1) << c.name;
        // The owner is disabled only while the box is up; it must take input again once
        // ShowErrorBox has returned.
        EXPECT_NE(IsWindowEnabled(owner.Handle()), FALSE) << c.name;
        EXPECT_EQ(GetFocus(), owner.Edit()) << c.name << ": the focus did not come back";
    }
}

TEST(Win32ErrorBox, WithoutAnOwnerItDisablesEveryWindowOfTheThread) {
    // This window is never passed to the box. It shows that a box without an owner still keeps the
    // thread's other windows from taking input.
    const testing::TestWindow other;
    (void)SetActiveWindow(nullptr);
    auto watcher = WatchForBox(GetCurrentThreadId(), other.Handle());
    ShowErrorBox(nullptr, MessageText(MessageId::ApplicationError),
                 u"リソース TForm1 が見つかりません.");
    const SeenBox seen = watcher.get();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.caption, MessageText(MessageId::ApplicationError));
    EXPECT_EQ(seen.text, u"リソース TForm1 が見つかりません.");
    EXPECT_EQ(seen.owner, nullptr);
    EXPECT_FALSE(seen.appWindowEnabled) << "the window took input under the box";
    EXPECT_TRUE(seen.hasIcon);
    EXPECT_EQ(seen.buttons, 1);
}

// What a box showed for a long message: where it lay, the work area of its
// monitor, and what Ctrl+C put on the clipboard.
struct SeenLongBox {
    bool found = false;
    RECT box{};
    RECT work{};
    std::u16string shown;
    std::u16string copied;
};

// Sizes the buffer from the window's own text length plus the terminator, then trims it to what
// was really read. The fixed 512 units of TextOf would cut the long messages.
std::u16string WholeTextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return FromWide(text);
}

std::u16string ClipboardText() {
    std::u16string text;
    // The clipboard can be open elsewhere at this moment. The empty result makes CopyFromBox try
    // again.
    if (OpenClipboard(nullptr) == FALSE) {
        return text;
    }
    if (const HANDLE memory = GetClipboardData(CF_UNICODETEXT); memory != nullptr) {
        // The memory still belongs to the clipboard, so the text is copied out before it is
        // unlocked and the clipboard closed.
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(memory)); units != nullptr) {
            text = FromWide(units);
            (void)GlobalUnlock(memory);
        }
    }
    (void)CloseClipboard();
    return text;
}

// Without this, text from an earlier case would end the wait in CopyFromBox at once and be taken
// for the new copy.
void EmptyTheClipboard() {
    ASSERT_NE(OpenClipboard(nullptr), FALSE);
    (void)EmptyClipboard();
    (void)CloseClipboard();
}

void PressCtrlC() {
    std::array<INPUT, 4> keys{};
    // Control goes down before C and comes up after it; a flag of 0 means key down. The input goes
    // to whichever window has the keyboard, so the caller first brings the box to the foreground.
    const std::array<std::pair<WORD, DWORD>, 4> strokes{
        {{VK_CONTROL, 0}, {'C', 0}, {'C', KEYEVENTF_KEYUP}, {VK_CONTROL, KEYEVENTF_KEYUP}}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = strokes[i].first;
        keys[i].ki.dwFlags = strokes[i].second;
    }
    (void)SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// Reads the first box the thread shows, presses Ctrl+C in it, waits for the
// clipboard to fill, then presses its OK button.
std::future<SeenLongBox> CopyFromBox(DWORD thread) {
    return std::async(std::launch::async, [thread] {
        // One limit of 20 s covers both the wait for the box and the wait for the clipboard.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        SeenLongBox seen;
        HWND box = nullptr;
        while (box == nullptr && std::chrono::steady_clock::now() < deadline) {
            box = testing::VisibleMessageBoxOf(thread);
            std::this_thread::sleep_for(10ms);
        }
        if (box == nullptr) {
            return seen;
        }
        seen.found = true;
        (void)GetWindowRect(box, &seen.box);
        seen.shown = WholeTextOf(GetDlgItem(box, 0xFFFF));
        MONITORINFO monitor{};
        // GetMonitorInfoW needs the structure's size set beforehand. The rcWork it fills in leaves
        // out the taskbar, which the box must not cover.
        monitor.cbSize = sizeof monitor;
        (void)GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
        seen.work = monitor.rcWork;
        (void)SetForegroundWindow(box);
        PressCtrlC();
        // If nothing arrives in time, copied stays empty and the box is still answered below, so
        // the test fails without leaving its own thread stuck in the box.
        while (seen.copied.empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(20ms);
            seen.copied = ClipboardText();
        }
        (void)PostMessageW(box, WM_COMMAND, IDOK, 0);
        return seen;
    });
}

TEST(Win32ErrorBox, ALongMessageFitsTheWorkAreaAndCtrlCCopiesItWhole) {
    struct Case {
        const char* name;
        std::size_t length;
        char16_t fill;
    };
    const Case cases[] = {
        {"1,000 digits", 1'000, u'7'},         {"1,000 letters", 1'000, u'x'},
        {"100,000 digits", 100'000, u'7'},     {"100,000 letters", 100'000, u'x'},
        {"1,000,000 digits", 1'000'000, u'7'}, {"1,000,000 letters", 1'000'000, u'W'},
    };
    const testing::TestWindow owner;
    for (const Case& c : cases) {
        std::u16string message(1, u'\'');
        message.append(c.length, c.fill).append(u"' は浮動小数点数ではありません.");
        EmptyTheClipboard();
        auto watcher = CopyFromBox(GetCurrentThreadId());
        ShowErrorBox(owner.Handle(), u"Quendal", message);
        const SeenLongBox seen = watcher.get();
        ASSERT_TRUE(seen.found) << c.name;
        EXPECT_GE(seen.box.left, seen.work.left) << c.name;
        EXPECT_GE(seen.box.top, seen.work.top) << c.name;
        EXPECT_LE(seen.box.right, seen.work.right) << c.name;
        EXPECT_LE(seen.box.bottom, seen.work.bottom) << c.name;
        // The ellipsis marks a shortened text. With 1,000 fill characters the message must be
        // shown without one; with 100,000 or 1,000,000 it must have one.
        EXPECT_EQ(seen.shown.find(u'\u2026') != std::u16string::npos, c.length > 1'000) << c.name;
        // The copy must hold the full message even where the box shows a shortened one.
        EXPECT_EQ(seen.copied, BoxCopyText(u"Quendal", message, u"OK   ", u"\r\n")) << c.name;
    }
}

TEST(Win32ErrorBox, CtrlCCopiesAsTheSystemsBoxDoes) {
    const testing::TestWindow owner;
    EmptyTheClipboard();
    auto watcher = CopyFromBox(GetCurrentThreadId());
    ShowErrorBox(owner.Handle(), u"Quendal", u"0 による浮動小数点数除算.");
    const SeenLongBox seen = watcher.get();
    ASSERT_TRUE(seen.found);
    // The expected text is written out here instead of being built with BoxCopyText, so this test
    // pins the layout that the long-message test takes from that function.
    EXPECT_EQ(seen.copied, u"---------------------------\r\n"
                           u"Quendal\r\n"
                           u"---------------------------\r\n"
                           u"0 による浮動小数点数除算.\r\n"
                           u"---------------------------\r\n"
                           u"OK   \r\n"
                           u"---------------------------\r\n");
}

} // namespace
} // namespace quendal::win32
