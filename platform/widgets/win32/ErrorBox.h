#pragma once
// The two message boxes through which errors reach the user.

#include <string_view>

namespace quendal::win32 {

/** @brief The error box: the text as given (never interpreted), the caption, the error icon
 *  and one OK button, owned by the active window; the focus returns to where it was. */
void ShowErrorBox(std::u16string_view caption, std::u16string_view text);

/** @brief The last-resort box for an error before the message loop: captioned with the
 *  runtime's "application error" text, error icon, one OK button, no owner. */
void ShowLastResortBox(std::u16string_view text);

} // namespace quendal::win32
