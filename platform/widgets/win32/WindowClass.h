#pragma once
// Registering the window classes of our own top-level windows, making windows
// of any class, the object each of our windows serves, and a window's text.

#include "platform/widgets/Types.h"
#include "platform/widgets/win32/WinApi.h"

#include <string>
#include <string_view>
#include <system_error>

namespace quendal::win32 {

/** @brief A Win32 call refused: the system's error code, and as its text the message list's
 *  words for the call that failed and that code. */
class SystemCallError final : public std::system_error {
public:
    /** @brief The error of a call, with the text a user reads (UTF-8). */
    SystemCallError(DWORD code, std::string text);
    /** @brief The text a user reads. */
    [[nodiscard]] const char* what() const noexcept override;

private:
    std::string text_;
};

/** @brief A window class of the executable's module; what is left null stays unset. */
struct WindowClassSpec {
    const wchar_t* Name = nullptr;
    WNDPROC Procedure = nullptr;
    HCURSOR Cursor = nullptr;    ///< the mouse pointer over its windows
    HBRUSH Background = nullptr; ///< what erases its windows' backgrounds
};

/** @brief Registers the class and returns its atom; throws SystemCallError when Windows
 *  refuses, also when the class exists already: callers register each class once. */
ATOM RegisterWindowClass(const WindowClassSpec& spec);

/** @brief A window to make: CreateWindowExW's arguments but the module, the executable's. */
struct WindowSpec {
    DWORD ExtendedStyle = 0;
    const wchar_t* ClassName = nullptr;
    const wchar_t* Title = L"";
    DWORD Style = 0;
    TBounds Bounds{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
    HWND Parent = nullptr;
    HMENU Menu = nullptr;         ///< a child window's control id
    void* CreationData = nullptr; ///< what WM_NCCREATE and WM_CREATE receive
};

/** @brief Makes the window; throws SystemCallError with the system's error when Windows
 *  makes none. */
HWND CreateWindowOf(const WindowSpec& spec);

/** @brief For a window procedure: the object the window serves. WM_NCCREATE binds it from
 *  WindowSpec::CreationData; it is null for any message before that one and after
 *  DestroyOwnedWindow. */
template <typename Owner> Owner* OwnerOf(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(
                              reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

/** @brief Destroys a window made with an owner, unbound first: the messages of its
 *  destruction reach no object that is itself being destroyed. */
void DestroyOwnedWindow(HWND window);

/** @brief The window's text (a control's, or a top-level window's caption). */
std::u16string TextOf(HWND window);

/** @brief Sets the window's text. */
void SetTextOf(HWND window, std::u16string_view text);

} // namespace quendal::win32
