/*
 * Registers window classes, makes and destroys windows, and reads and sets their texts through the
 * Win32 API. A refused registration or creation goes straight to ThrowLastError, which throws a
 * SystemCallError with the code and a text from the message list; a failure to destroy a window or
 * set its text is not reported. A class of our own must be registered before CreateWindowOf can
 * name it.
 */
#include "platform/widgets/win32/WindowClass.h"

#include "platform/runtime/Messages.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/win32/WideText.h"

#include <string>
#include <system_error>
#include <utility>

namespace quendal::win32 {

namespace {

// The message a user reads: the call that failed and, where Windows gave one, its error code
// (a failure without one, as Wine's when it has no display, says no more than that).
std::string SystemCallText(DWORD code, const char* call) {
    std::u16string text = FormatMessage(MessageText(MessageId::SystemCallFailed), FromUtf8(call));
    if (code != 0) {
        text += u'\n';
        text +=
            FormatMessage(MessageText(MessageId::SystemErrorCode), FromUtf8(std::to_string(code)));
    }
    return ToUtf8(text);
}

[[noreturn]] void ThrowLastError(const char* call) {
    // Read before the text is built, since a system call made on the way could replace the
    // thread's last error.
    const DWORD code = GetLastError();
    throw SystemCallError(code, SystemCallText(code, call));
}

} // namespace

SystemCallError::SystemCallError(DWORD code, std::string text)
    : std::system_error(static_cast<int>(code), std::system_category()), text_(std::move(text)) {}

const char* SystemCallError::what() const noexcept {
    return text_.c_str();
}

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
    // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, so the pointer has to be
    // cleared first.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    (void)DestroyWindow(window);
}

std::u16string TextOf(HWND window) {
    // The extra unit is for the terminating NUL, which GetWindowTextW counts in its limit but not
    // in its result: "12" needs a buffer of 3 and returns 2, and the resize drops the NUL.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return FromWide(text);
}

void SetTextOf(HWND window, std::u16string_view text) {
    (void)SetWindowTextW(window, Wide(text).c_str());
}

} // namespace quendal::win32
