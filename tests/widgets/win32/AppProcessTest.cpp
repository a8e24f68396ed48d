// The application object as a process: started, shown, ended from outside.

#include "platform/runtime/Messages.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/win32/ModulePath.h"
#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WinApi.h"
#include "tests/support/win32/WindowQueries.h"

#include <array>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace quendal::win32 {
namespace {

using namespace std::chrono_literals;
using testing::ClassOf;

// Keeps the running test's directory with its trailing backslash and appends the file name, so the
// probe is found whatever the current directory is. If the path held no backslash, npos + 1 would
// wrap to 0 and the bare file name would be left.
std::wstring BesideThisTest(const wchar_t* file) {
    std::wstring path = Wide(ExecutablePath());
    path.resize(path.find_last_of(L'\\') + 1);
    return path + file;
}

// GetWindowTextW returns 0 both for an empty title and on failure, so both give an empty string. A
// title of more than 255 characters is cut to fit the buffer with its terminator.
std::u16string TextOf(HWND window) {
    std::array<wchar_t, 256> text{};
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    return FromWide(
        std::wstring_view(text.data(), static_cast<std::size_t>(length > 0 ? length : 0)));
}

// A probe process started with a show command; ended (if still running) when the test ends.
class Probe {
public:
    Probe(const std::wstring& program, const char* mode, std::optional<WORD> showCommand = {}) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        // Without STARTF_USESHOWWINDOW the system ignores wShowWindow. That is why the command is
        // optional: SW_HIDE is 0, so a plain zero could not stand for "none given".
        if (showCommand) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = *showCommand;
        }
        // The application name passed below is null, so CreateProcessW takes the program from the
        // first token, and the quotes keep a path with spaces in one piece. The string is not
        // const because CreateProcessW may write to the buffer. The mode is widened char by char,
        // which suits plain ASCII words; an empty mode leaves only a trailing space, and the probe
        // sees no argument.
        std::wstring commandLine =
            L"\"" + program + L"\" " + std::wstring(mode, mode + std::strlen(mode));
        started_ = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process_) != FALSE;
    }
    // A probe still running here, for example after a failed ASSERT, is terminated so that it does
    // not outlive its test. Its exit code 99 differs from the 0 and 1 that the tests expect. The
    // handles exist only if the process was started.
    ~Probe() {
        if (started_) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
                (void)TerminateProcess(process_.hProcess, 99);
            }
            (void)CloseHandle(process_.hThread);
            (void)CloseHandle(process_.hProcess);
        }
    }
    // A copy would terminate the same process and close the same handles a second time.
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    [[nodiscard]] bool Started() const { return started_; }

    // The process's top-level windows of a class, visible or not.
    [[nodiscard]] std::vector<HWND> Windows(const wchar_t* windowClass) const {
        // The callback must be a lambda without captures to convert to a function pointer, so the
        // filter and the results travel through the LPARAM. EnumWindows returns only after the
        // last callback, so a local object lives long enough.
        struct Search {
            DWORD process;
            const wchar_t* windowClass;
            std::vector<HWND> found;
        } search{process_.dwProcessId, windowClass, {}};
        (void)EnumWindows(
            [](HWND window, LPARAM address) CALLBACK -> BOOL {
                auto& s = *reinterpret_cast<Search*>(address);
                DWORD process = 0;
                (void)GetWindowThreadProcessId(window, &process);
                // A null class name matches every top-level window of the process; the taskbar
                // test counts its candidates that way.
                if (process == s.process &&
                    (s.windowClass == nullptr || ClassOf(window) == s.windowClass)) {
                    s.found.push_back(window);
                }
                // TRUE goes on with the enumeration; FALSE would stop it at the first match.
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // Polls every 20 ms for up to 15 s, because the window appears in another process at an
    // unknown moment, and returns null when the time is up. With visible false a hidden window
    // counts too, which finding the QuendalApplication window depends on.
    [[nodiscard]] HWND WaitForWindow(const wchar_t* windowClass, bool visible) const {
        const auto deadline = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < deadline) {
            for (const HWND window : Windows(windowClass)) {
                if (!visible || IsWindowVisible(window) != FALSE) {
                    return window;
                }
            }
            std::this_thread::sleep_for(20ms);
        }
        return nullptr;
    }

    // An empty result means that the process had not ended within the wait. A short wait can
    // therefore show that the program is still running, as the cancelled session end below does.
    [[nodiscard]] std::optional<DWORD> ExitCode(std::chrono::milliseconds wait = 15s) const {
        if (WaitForSingleObject(process_.hProcess, static_cast<DWORD>(wait.count())) !=
            WAIT_OBJECT_0) {
            return std::nullopt;
        }
        DWORD code = 0;
        (void)GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

const std::wstring ProbeProgram = BesideThisTest(L"win32_app_probe.exe");

TEST(Win32Application, TheMainWindowCarriesTheOnlyTaskbarButton) {
    const Probe probe(ProbeProgram, "");
    ASSERT_TRUE(probe.Started());
    const HWND form = probe.WaitForWindow(L"QuendalForm", true);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextOf(form), u"Quendal probe");
    EXPECT_EQ(GetWindow(form, GW_OWNER), nullptr);
    EXPECT_NE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    // A taskbar button belongs to a shown, unowned top-level window that is no tool window.
    int buttons = 0;
    // Looking through all windows of the process, not just the form, also catches a second button
    // that a helper window would bring.
    for (const HWND window : probe.Windows(nullptr)) {
        const auto extended = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
        if (IsWindowVisible(window) != FALSE && GetWindow(window, GW_OWNER) == nullptr &&
            (extended & WS_EX_TOOLWINDOW) == 0) {
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, 1);
    const std::vector<HWND> hidden = probe.Windows(L"QuendalApplication");
    ASSERT_EQ(hidden.size(), 1U);
    EXPECT_EQ(IsWindowVisible(hidden.front()), FALSE);
    (void)PostMessageW(form, WM_CLOSE, 0, 0);
    // Closing the main window must end the whole program. A timeout gives an empty optional, which
    // is unequal to 0 and so fails here as well.
    EXPECT_EQ(probe.ExitCode(), 0U);
}

TEST(Win32Application, ShowsTheMainWindowByTheStartUpShowCommand) {
    struct Case {
        const char* name;
        std::optional<WORD> command;
        bool maximised;
        bool minimised;
    };
    // Only SW_SHOWMAXIMIZED and SW_SHOWMINNOACTIVE are expected to change how the form comes up.
    // SW_SHOWMINIMIZED and SW_HIDE must still give a visible form at its normal size.
    const Case cases[] = {
        {"none given", std::nullopt, false, false},
        {"normal", SW_SHOWNORMAL, false, false},
        {"maximised", SW_SHOWMAXIMIZED, true, false},
        {"minimised without activation", SW_SHOWMINNOACTIVE, false, true},
        {"minimised, other value", SW_SHOWMINIMIZED, false, false},
        {"hidden, other value", SW_HIDE, false, false},
    };
    for (const Case& c : cases) {
        const Probe probe(ProbeProgram, "", c.command);
        // A minimised window still counts as visible to IsWindowVisible, so this wait also works
        // for the minimised case.
        const HWND form = probe.WaitForWindow(L"QuendalForm", true);
        ASSERT_NE(form, nullptr) << c.name;
        EXPECT_EQ(IsZoomed(form) != FALSE, c.maximised) << c.name;
        EXPECT_EQ(IsIconic(form) != FALSE, c.minimised) << c.name;
        (void)PostMessageW(form, WM_CLOSE, 0, 0);
        EXPECT_EQ(probe.ExitCode(), 0U) << c.name;
    }
}

TEST(Win32Application, EndsWithExitCodeZeroWhenTheSessionEnds) {
    const Probe probe(ProbeProgram, "");
    ASSERT_NE(probe.WaitForWindow(L"QuendalForm", true), nullptr);
    // The session messages go to the hidden application window rather than the form, so the search
    // must accept a window that is not visible.
    const HWND hidden = probe.WaitForWindow(L"QuendalApplication", false);
    ASSERT_NE(hidden, nullptr);
    // The messages are sent with a limit of 5 s, so a probe that hangs cannot block the test for
    // good.
    DWORD_PTR result = 0;
    (void)SendMessageTimeoutW(hidden, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
    (void)SendMessageTimeoutW(hidden, WM_ENDSESSION, FALSE, 0, SMTO_ABORTIFHUNG, 5000, &result);
    // WM_ENDSESSION with FALSE says that the session goes on after all. Waiting 300 ms instead of
    // the default 15 s keeps this check short, since here the timeout is the expected outcome.
    EXPECT_FALSE(probe.ExitCode(300ms).has_value()) << "a cancelled session end ended the program";
    (void)SendMessageTimeoutW(hidden, WM_ENDSESSION, TRUE, 0, SMTO_ABORTIFHUNG, 5000, &result);
    EXPECT_EQ(probe.ExitCode(), 0U);
}

// Reads the first message box of the process, then presses OK.
std::pair<std::u16string, std::u16string> AnswerBox(const Probe& probe) {
    // #32770 is the window class of the system's dialog boxes, message boxes included.
    const HWND box = probe.WaitForWindow(L"#32770", true);
    if (box == nullptr) {
        // Two empty strings make the caller's comparisons fail, so a missing box is reported
        // there.
        return {};
    }
    std::array<wchar_t, 512> text{};
    // GetDlgItemTextW sends WM_GETTEXT and so reads a control of another process, which
    // GetWindowTextW, and with it TextOf, cannot do. 0xFFFF is the ID of the static that holds the
    // message.
    const UINT length = GetDlgItemTextW(box, 0xFFFF, text.data(), static_cast<int>(text.size()));
    // Both texts are copied before OK is posted, because the box and its controls are gone once it
    // is answered.
    std::pair<std::u16string, std::u16string> seen{
        TextOf(box), FromWide(std::wstring_view(text.data(), length))};
    (void)PostMessageW(box, WM_COMMAND, IDOK, 0);
    return seen;
}

TEST(Win32Application, AFormThatCannotBeBuiltEndsWithTheLastResortBoxAndExitCodeOne) {
    // In this mode the form's constructor throws, so the box has to appear without any main form.
    const Probe probe(ProbeProgram, "fail");
    const auto [caption, text] = AnswerBox(probe);
    EXPECT_EQ(caption, MessageText(MessageId::ApplicationError));
    EXPECT_EQ(text, u"リソース TProbeForm が見つかりません.");
    EXPECT_EQ(probe.ExitCode(), 1U);
}

TEST(Win32Application, TheErrorBoxIsCaptionedWithTheTitleFromTheExecutablesName) {
    struct Case {
        const wchar_t* file;
        const char16_t* title;
    };
    // The name is cut at its first dot, so my.tool.exe gives "my". The all-capitals QUENDAL.EXE
    // comes out as "Quendal", while the lower-case "my" stays as it is.
    const Case cases[] = {
        {L"Quendal.exe", u"Quendal"},
        {L"QUENDAL.EXE", u"Quendal"},
        {L"my.tool.exe", u"my"},
    };
    for (const Case& c : cases) {
        // The title depends on the name of the running file, so each case runs a renamed copy of
        // the probe. FALSE in the copy call lets it replace a copy left from an earlier run.
        const std::wstring copy = BesideThisTest(c.file);
        ASSERT_NE(CopyFileW(ProbeProgram.c_str(), copy.c_str(), FALSE), FALSE);
        {
            // The inner scope closes the probe before the copy is deleted, since Windows does not
            // delete the file of a running program.
            const Probe probe(copy, "raise");
            const auto [caption, text] = AnswerBox(probe);
            EXPECT_EQ(caption, c.title);
            // The probe raises this message without the final full stop; the box shows it with
            // one.
            EXPECT_EQ(text, u"'x' は浮動小数点数ではありません.");
            const HWND form = probe.WaitForWindow(L"QuendalForm", true);
            ASSERT_NE(form, nullptr) << "start-up did not go on after the error";
            (void)PostMessageW(form, WM_CLOSE, 0, 0);
            EXPECT_EQ(probe.ExitCode(), 0U);
        }
        (void)DeleteFileW(copy.c_str());
    }
}

} // namespace
} // namespace quendal::win32
