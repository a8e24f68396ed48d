/*
 * Copies a spec into a zeroed WNDCLASSEXW, registers it with Windows and turns a refusal into an
 * exception carrying the system's error code.
 */
#include "platform/widgets/win32/WindowClass.h"

#include <system_error>

namespace quendal::win32 {

ATOM RegisterWindowClass(const WindowClassSpec& spec) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = spec.Procedure;
    // A null name means the executable's module, even when the calling code sits in a DLL.
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = spec.Cursor;
    windowClass.hbrBackground = spec.Background;
    windowClass.lpszClassName = spec.Name;
    const ATOM registered = RegisterClassExW(&windowClass);
    if (registered == 0) {
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                                "RegisterClassExW");
    }
    return registered;
}

} // namespace quendal::win32
