// The tests run on the controls users get: Quendal.exe's manifest asks for common
// controls 6, and every test program carries the same manifest. Without it the
// system's older controls (user32's own) would serve the same class names.

#include "platform/widgets/win32/WinApi.h"

#include <cwctype>
#include <gtest/gtest.h>
#include <string>

namespace quendal::win32 {
namespace {

/** @brief The path of the module whose code is at the address, lower case. */
std::wstring ModulePathOf(const void* address) {
    HMODULE module = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(address), &module) == FALSE) {
        return {};
    }
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(module, path.data(), MAX_PATH));
    for (wchar_t& c : path) {
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    return path;
}

TEST(Win32CommonControls, TheBackendsControlClassesAreCommonControls6) {
    // Version 6 lives in the side-by-side store, in a folder named for it
    // (amd64_microsoft.windows.common-controls_6595b64144ccf1df_6.0.<build>_...).
    const std::wstring version6 = L"_microsoft.windows.common-controls_6595b64144ccf1df_6.0.";
    for (const wchar_t* windowClass : {L"BUTTON", L"STATIC", L"EDIT"}) {
        const HWND window = CreateWindowExW(0, windowClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr,
                                            nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(window, nullptr) << windowClass;
        const auto procedure = GetWindowLongPtrW(window, GWLP_WNDPROC);
        const std::wstring path = ModulePathOf(reinterpret_cast<const void*>(procedure));
        (void)DestroyWindow(window);
        EXPECT_TRUE(path.find(version6) != std::wstring::npos)
            << windowClass << " is served by " << path;
    }
}

} // namespace
} // namespace quendal::win32
