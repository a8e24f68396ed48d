#pragma once
// Following the user's regional settings on Win32. The hidden application
// window hears of their change (WM_SETTINGCHANGE, the "TaskbarCreated"
// broadcast) and calls this.

namespace quendal {

class TApplication;

namespace win32 {

/** @brief Reads the separators again for the next text, from the user's default locale,
 *  which may have changed since the process started. */
void LocaleSettingsChanged(TApplication& application);

} // namespace win32

} // namespace quendal
