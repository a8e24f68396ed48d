#pragma once
// A plain top-level window for the Win32 tests: it records the messages its
// procedure receives and can hold an edit box to take the focus.

#include "platform/widgets/win32/WinApi.h"

#include <vector>

namespace quendal::win32::testing {

/** @brief A shown top-level window that records the messages dispatched to it. */
class TestWindow {
public:
    /** @brief Creates and shows the window with an edit box inside it. */
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    /** @brief The window. */
    [[nodiscard]] HWND Handle() const { return window_; }
    /** @brief The edit box inside it. */
    [[nodiscard]] HWND Edit() const { return edit_; }
    /** @brief Messages of the given range dispatched to the window, in order. */
    [[nodiscard]] std::vector<UINT> Received(UINT first, UINT last) const;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HWND edit_ = nullptr;
    std::vector<UINT> received_;
};

/** @brief Dispatches every message waiting for this thread, without blocking. */
void PumpPendingMessages();

} // namespace quendal::win32::testing
