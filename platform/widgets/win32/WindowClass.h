#pragma once
// Registering the window classes of our own top-level windows.

#include "platform/widgets/win32/WinApi.h"

namespace quendal::win32 {

/** @brief A window class of the executable's module; what is left null stays unset. */
struct WindowClassSpec {
    const wchar_t* Name = nullptr;
    WNDPROC Procedure = nullptr;
    HCURSOR Cursor = nullptr;    ///< the mouse pointer over its windows
    HBRUSH Background = nullptr; ///< what erases its windows' backgrounds
};

/** @brief Registers the class and returns its atom; throws std::system_error when Windows
 *  refuses, also when the class exists already: callers register each class once. */
ATOM RegisterWindowClass(const WindowClassSpec& spec);

} // namespace quendal::win32
