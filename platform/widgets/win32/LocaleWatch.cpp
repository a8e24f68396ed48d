/*
 * Moves the calling thread to the user's default locale first, then has the application update its
 * format settings.
 */
#include "platform/widgets/win32/LocaleWatch.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/win32/LocaleSettings.h"

namespace quendal::win32 {

void LocaleSettingsChanged(TApplication& application) {
    ResetThreadLocaleToUser();
    application.UpdateFormatSettings();
}

} // namespace quendal::win32
