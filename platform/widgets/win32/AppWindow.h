#pragma once
// The application's hidden top-level window: it receives the system's
// broadcasts (settings changed, taskbar re-created, session ending) and is
// never shown, so it never appears on the taskbar.

#include "platform/widgets/win32/WinApi.h"

#include <functional>
#include <string_view>

namespace quendal::win32 {

/** @brief What the hidden application window passes on. */
struct AppWindowEvents {
    std::function<void()> SettingsChanged; ///< WM_SETTINGCHANGE or the "TaskbarCreated" broadcast
    std::function<void()> SessionEnding;   ///< WM_ENDSESSION with a true first parameter
    std::function<void()> HandleError;     ///< runs inside the catch block of a failed handler
};

/** @brief The hidden application window; one per application object. */
class AppWindow {
public:
    /** @brief Creates the window (hidden) with the title; throws when the system refuses. */
    AppWindow(std::u16string_view title, AppWindowEvents events);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    /** @brief The window's handle. */
    [[nodiscard]] HWND Handle() const { return window_; }

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept;
    void Handle(UINT message, WPARAM wParam);

    AppWindowEvents events_;
    UINT taskbarCreated_;
    HWND window_ = nullptr;
};

} // namespace quendal::win32
