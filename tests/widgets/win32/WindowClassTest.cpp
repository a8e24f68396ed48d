/*
 * Registers window classes with the real system and checks the result from outside. One test
 * creates a window of the new class, never shown, and reads back the atom, procedure, cursor,
 * brush and module; the other registers one spec twice and expects a std::system_error. The two
 * use different class names because a registration lasts until it is undone or the process ends,
 * so a shared name would make the later test's first registration fail.
 */
#include "platform/widgets/win32/WindowClass.h"

#include <gtest/gtest.h>
#include <system_error>

namespace quendal::win32 {
namespace {

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(Win32WindowClass, GivesItsWindowsTheProcedureCursorAndBackground) {
    const HCURSOR cursor = LoadCursorW(nullptr, IDC_ARROW);
    const HBRUSH background = GetSysColorBrush(COLOR_BTNFACE);
    const ATOM atom =
        RegisterWindowClass({L"QuendalWindowClassTest", &PlainProc, cursor, background});
    const HWND window = CreateWindowExW(0, MAKEINTATOM(atom), L"", WS_OVERLAPPED, 0, 0, 50, 50,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetClassLongPtrW(window, GCW_ATOM), atom);
    // Read with the W call: for a Unicode window the A variant may return a conversion handle
    // instead of the procedure's address.
    EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&PlainProc));
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HCURSOR), reinterpret_cast<ULONG_PTR>(cursor));
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND),
              reinterpret_cast<ULONG_PTR>(background));
    EXPECT_EQ(GetClassLongPtrW(window, GCLP_HMODULE),
              reinterpret_cast<ULONG_PTR>(GetModuleHandleW(nullptr)));
    (void)DestroyWindow(window);
}

TEST(Win32WindowClass, ARefusedRegistrationThrowsTheSystemsError) {
    const WindowClassSpec spec{L"QuendalWindowClassTwice", &PlainProc};
    (void)RegisterWindowClass(spec);
    try {
        (void)RegisterWindowClass(spec);
        FAIL() << "a second registration of the same class succeeded";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), ERROR_CLASS_ALREADY_EXISTS);
    }
}

} // namespace
} // namespace quendal::win32
