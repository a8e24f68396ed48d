/*
 * Implements the window shared by the Win32 tests and the pump that empties the thread's message
 * queue. Messages reach WindowProc, which finds the TestWindow behind the handle and records them
 * before default handling; Received then filters that record.
 */
#include "tests/widgets/win32/TestWindow.h"

#include "platform/widgets/win32/WindowClass.h"

#include <algorithm>
#include <stdexcept>

namespace quendal::win32::testing {

namespace {

constexpr wchar_t TestWindowClass[] = L"QuendalTestWindow";

} // namespace

TestWindow::TestWindow() {
    // Being static, this registers the class once per process, however many windows are made; a
    // second registration of the same name would fail.
    [[maybe_unused]] static const ATOM registered =
        RegisterWindowClass({TestWindowClass, &TestWindow::WindowProc});
    // Passes this as the creation parameter, which the window procedure receives through lParam
    // during creation.
    window_ = CreateWindowExW(0, TestWindowClass, L"Test", WS_OVERLAPPEDWINDOW, 40, 40, 300, 200,
                              nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (window_ == nullptr) {
        throw std::runtime_error("CreateWindowExW failed");
    }
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 24,
                            window_, nullptr, GetModuleHandleW(nullptr), nullptr);
    (void)ShowWindow(window_, SW_SHOWNORMAL);
    (void)SetActiveWindow(window_);
    (void)SetFocus(edit_);
    // Handles what showing and focusing left queued before a test begins.
    PumpPendingMessages();
}

TestWindow::~TestWindow() {
    DestroyOwnedWindow(window_);
    PumpPendingMessages();
}

std::vector<UINT> TestWindow::Received(UINT first, UINT last) const {
    std::vector<UINT> inRange;
    std::copy_if(received_.begin(), received_.end(), std::back_inserter(inRange),
                 [first, last](UINT message) { return message >= first && message <= last; });
    return inRange;
}

LRESULT CALLBACK TestWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages that arrive while no owner is found go unrecorded but still get default handling.
    if (auto* self = OwnerOf<TestWindow>(window, message, lParam)) {
        self->received_.push_back(message);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void PumpPendingMessages() {
    MSG message{};
    // With no window filter this also removes a waiting WM_QUIT, which a later loop will then not
    // see.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        (void)TranslateMessage(&message);
        (void)DispatchMessageW(&message);
    }
}

} // namespace quendal::win32::testing
