// The error boxes on Win32: MessageBoxW with the error icon and one OK button.

#include "platform/widgets/win32/ErrorBox.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/win32/Native.h"
#include "platform/widgets/win32/WideText.h"

namespace quendal {

namespace win32 {

void ShowErrorBox(HWND owner, std::u16string_view caption, std::u16string_view text) {
    // Without an owner the box disables every window of the thread instead of just one.
    const UINT modality = owner == nullptr ? MB_TASKMODAL : MB_APPLMODAL;
    const HWND focus = GetFocus();
    (void)MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(),
                      MB_ICONERROR | MB_OK | modality);
    // The owner gets its activation back, but the focus inside it would go to the window
    // itself rather than to the control that had it.
    if (focus != nullptr && IsWindow(focus) != FALSE) {
        (void)SetFocus(focus);
    }
}

} // namespace win32

void ShowErrorBoxModal(const ErrorBoxRequest& request) {
    const HWND owner = request.Owner == nullptr ? nullptr : request.Owner->Native().Window;
    win32::ShowErrorBox(owner, request.Caption, request.Text);
}

} // namespace quendal
