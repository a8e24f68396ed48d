#include "platform/widgets/win32/ErrorBox.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WinApi.h"

namespace quendal::win32 {

namespace {

void ShowBox(HWND owner, std::u16string_view caption, std::u16string_view text) {
    // Without an owner the box disables every window of the thread instead of just one.
    const UINT modality = owner == nullptr ? MB_TASKMODAL : MB_APPLMODAL;
    (void)MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(),
                      MB_ICONERROR | MB_OK | modality);
}

} // namespace

void ShowErrorBox(std::u16string_view caption, std::u16string_view text) {
    const HWND focus = GetFocus();
    ShowBox(GetActiveWindow(), caption, text);
    // The owner gets its activation back, but the focus inside it would go to the window
    // itself rather than to the control that had it.
    if (focus != nullptr && IsWindow(focus) != FALSE) {
        (void)SetFocus(focus);
    }
}

void ShowLastResortBox(std::u16string_view text) {
    ShowBox(nullptr, messages::ApplicationError, text);
}

} // namespace quendal::win32
