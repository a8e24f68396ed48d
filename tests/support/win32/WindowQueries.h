#pragma once
// What the Win32 tests ask of windows they did not make: a window's class,
// and the message box a thread shows.

#include "platform/widgets/win32/WinApi.h"

#include <string>

namespace quendal::win32::testing {

/** @brief The window's class name ("#32770" for a dialog box); empty when it has none. */
[[nodiscard]] std::wstring ClassOf(HWND window);

/** @brief The visible message box of a thread, or nullptr while it shows none. */
[[nodiscard]] HWND VisibleMessageBoxOf(DWORD thread);

} // namespace quendal::win32::testing
