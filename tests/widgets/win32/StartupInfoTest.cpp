/*
 * Checks that a process can read the show command it was started with. ExitCodeOfProbe starts the
 * probe program with a given command, waits for it to end and returns its exit code, which the
 * test compares with the value passed in.
 */
#include "platform/widgets/win32/ModulePath.h"
#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WinApi.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace quendal::win32 {
namespace {

// The probe beside this test exits with the show command it was started with.
std::wstring ProbePath() {
    std::wstring path = Wide(ExecutablePath());
    // Cuts after the last backslash, leaving the directory the probe must share with this test.
    path.resize(path.find_last_of(L'\\') + 1);
    return path + L"win32_show_command_probe.exe";
}

DWORD ExitCodeOfProbe(std::optional<WORD> showCommand) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Windows ignores wShowWindow unless this flag is set; with neither given, the probe is
    // expected to report SW_SHOWNORMAL.
    if (showCommand) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *showCommand;
    }
    std::wstring commandLine = L"\"" + ProbePath() + L"\"";
    PROCESS_INFORMATION process{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &process) == FALSE) {
        ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
        // Differs from each expected show command, so a failed start cannot pass as a result.
        return 0xFFFFFFFF;
    }
    (void)WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    (void)GetExitCodeProcess(process.hProcess, &exitCode);
    (void)CloseHandle(process.hThread);
    (void)CloseHandle(process.hProcess);
    return exitCode;
}

TEST(Win32StartupInfo, ReadsTheShowCommandTheProcessWasStartedWith) {
    struct Case {
        const char* name;
        std::optional<WORD> given;
        DWORD expected;
    };
    const Case cases[] = {
        {"none given", std::nullopt, SW_SHOWNORMAL},
        {"hide", SW_HIDE, SW_HIDE},
        {"maximised", SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED},
        {"minimised without activation", SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
        {"minimised", SW_SHOWMINIMIZED, SW_SHOWMINIMIZED},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExitCodeOfProbe(c.given), c.expected) << c.name;
    }
}

} // namespace
} // namespace quendal::win32
