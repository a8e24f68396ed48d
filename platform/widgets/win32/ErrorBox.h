#pragma once
// The system's message box as the error box.

#include "platform/widgets/win32/WinApi.h"

#include <string_view>

namespace quendal::win32 {

/** @brief The error box: the text as given (never interpreted), the caption, the error icon
 *  and one OK button, owned by the window (or by none, disabling every window of the thread);
 *  the focus returns to where it was. */
void ShowErrorBox(HWND owner, std::u16string_view caption, std::u16string_view text);

} // namespace quendal::win32
