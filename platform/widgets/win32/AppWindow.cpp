#include "platform/widgets/win32/AppWindow.h"

#include "platform/widgets/Dispatch.h"
#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WindowClass.h"

#include <string>
#include <utility>

namespace quendal::win32 {

namespace {

constexpr wchar_t AppWindowClass[] = L"QuendalApplication";

} // namespace

AppWindow::AppWindow(std::u16string_view title, AppWindowEvents events)
    : events_(std::move(events)), taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    [[maybe_unused]] static const ATOM registered =
        RegisterWindowClass({AppWindowClass, &AppWindow::WindowProc});
    // Top-level, not message-only: broadcasts reach top-level windows alone. A tool window is
    // never given a taskbar button, even if something shows it.
    const std::wstring wideTitle = Wide(title);
    WindowSpec spec;
    spec.ExtendedStyle = WS_EX_TOOLWINDOW;
    spec.ClassName = AppWindowClass;
    spec.Title = wideTitle.c_str();
    spec.Style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU;
    spec.Bounds = {};
    spec.CreationData = this;
    window_ = CreateWindowOf(spec);
}

AppWindow::~AppWindow() {
    DestroyOwnedWindow(window_);
}

LRESULT CALLBACK AppWindow::WindowProc(HWND window, UINT message, WPARAM wParam,
                                       LPARAM lParam) noexcept {
    if (auto* self = OwnerOf<AppWindow>(window, message, lParam); self != nullptr) {
        // No error may leave a window procedure: the system's code is on the stack.
        GuardedCall([self, message, wParam] { self->Handle(message, wParam); },
                    [self] {
                        if (self->events_.HandleError) {
                            self->events_.HandleError();
                        }
                    });
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void AppWindow::Handle(UINT message, WPARAM wParam) {
    // The taskbar message has a number the system hands out at run time, so it is compared with a
    // member and cannot be a case label.
    if ((message == WM_SETTINGCHANGE || message == taskbarCreated_) && events_.SettingsChanged) {
        events_.SettingsChanged();
    } else if (message == WM_ENDSESSION && wParam != FALSE && events_.SessionEnding) {
        // A false parameter means that the session goes on after all, so nothing is reported.
        events_.SessionEnding();
    }
}

} // namespace quendal::win32
