// The cost floor of any Win32 program with a window: one window of the main
// window's client size with one label, nothing else. The Windows start-up
// benchmark compares the real program against this.
#include "bench/startup/win32/BaselineWindow.h"

#include <windows.h>

namespace {

constexpr int kClientWidth = 539;
constexpr int kClientHeight = 179;
constexpr wchar_t kClassName[] = L"QuendalBareWindow";

HWND CreateBareWindow(HINSTANCE instance) {
    quendal::bench::RegisterBaselineClass(instance, kClassName);

    constexpr DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, kClassName, L"Quendal baseline", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, instance, nullptr);
    CreateWindowExW(0, L"STATIC", L"Baseline", WS_CHILD | WS_VISIBLE, 8, 8, 120, 16, window,
                    nullptr, instance, nullptr);
    return window;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    return quendal::bench::ShowAndRun(CreateBareWindow(instance), showCommand);
}
