#include "platform/widgets/win32/WindowClass.h"

#include "platform/widgets/win32/WideText.h"

#include <system_error>

namespace quendal::win32 {

namespace {

[[noreturn]] void ThrowLastError(const char* call) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), call);
}

} // namespace

ATOM RegisterWindowClass(const WindowClassSpec& spec) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = spec.Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = spec.Cursor;
    windowClass.hbrBackground = spec.Background;
    windowClass.lpszClassName = spec.Name;
    const ATOM registered = RegisterClassExW(&windowClass);
    if (registered == 0) {
        ThrowLastError("RegisterClassExW");
    }
    return registered;
}

HWND CreateWindowOf(const WindowSpec& spec) {
    const HWND window =
        CreateWindowExW(spec.ExtendedStyle, spec.ClassName, spec.Title, spec.Style,
                        spec.Bounds.Left, spec.Bounds.Top, spec.Bounds.Width, spec.Bounds.Height,
                        spec.Parent, spec.Menu, GetModuleHandleW(nullptr), spec.CreationData);
    if (window == nullptr) {
        ThrowLastError("CreateWindowExW");
    }
    return window;
}

void DestroyOwnedWindow(HWND window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    (void)DestroyWindow(window);
}

std::u16string TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return FromWide(text);
}

void SetTextOf(HWND window, std::u16string_view text) {
    (void)SetWindowTextW(window, Wide(text).c_str());
}

} // namespace quendal::win32
