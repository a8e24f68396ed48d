/*
 * Looks at windows through Win32 calls; the message box search tests each window with the class
 * name lookup.
 */
#include "tests/support/win32/WindowQueries.h"

#include <array>

namespace quendal::win32::testing {

std::wstring ClassOf(HWND window) {
    std::array<wchar_t, 256> name{}; // the longest class name the system allows
    const int length = GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    // GetClassNameW returns 0 on failure, which gives an empty string.
    return {name.data(), static_cast<std::size_t>(length > 0 ? length : 0)};
}

HWND VisibleMessageBoxOf(DWORD thread) {
    HWND box = nullptr;
    (void)EnumThreadWindows(
        thread,
        [](HWND window, LPARAM found) CALLBACK -> BOOL {
            if (ClassOf(window) == L"#32770" && IsWindowVisible(window) != FALSE) {
                *reinterpret_cast<HWND*>(found) = window;
                // FALSE ends the enumeration, so the first match stands; with no match box stays
                // null.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&box));
    return box;
}

} // namespace quendal::win32::testing
