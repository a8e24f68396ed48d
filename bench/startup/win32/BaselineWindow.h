#pragma once
// What the Windows start-up baselines share: a plain top-level window class,
// and showing a window once complete, then running its messages until it is
// closed.
#include <windows.h>

namespace quendal::bench {

inline LRESULT CALLBACK BaselineWindowProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

/** @brief Registers a window class of the name: arrow cursor, button-face background. */
inline void RegisterBaselineClass(HINSTANCE instance, const wchar_t* name,
                                  WNDPROC procedure = BaselineWindowProc) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

/** @brief Shows the window as the process was started to, then runs its messages until it is
 *  closed; the exit code. 1 when there is no window. */
inline int ShowAndRun(HWND window, int showCommand) {
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

} // namespace quendal::bench
