/*
 * Turns the process's start-up information into a show command, using wShowWindow only when its
 * flag marks it as filled in.
 */
#include "platform/widgets/win32/StartupInfo.h"

#include "platform/widgets/win32/WinApi.h"

namespace quendal::win32 {

int StartupShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWNORMAL;
}

} // namespace quendal::win32
