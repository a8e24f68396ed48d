#include "platform/widgets/win32/LocaleSettings.h"

#include "platform/widgets/win32/WinApi.h"

#include <array>

namespace quendal::win32 {

char16_t SeparatorFromLocaleReply(int written, char16_t firstUnit, char16_t fallback) {
    switch (written) {
    case 1:
        return u'\0';
    case 2:
        return firstUnit;
    default:
        return fallback;
    }
}

char16_t ReadLocaleSeparator(std::uint32_t locale, std::uint32_t item, char16_t fallback) {
    // Room for one character and the terminator: a longer value makes the call fail.
    std::array<wchar_t, 2> buffer{};
    const int written =
        GetLocaleInfoW(locale, item, buffer.data(), static_cast<int>(buffer.size()));
    return SeparatorFromLocaleReply(written, static_cast<char16_t>(buffer[0]), fallback);
}

TFormatSettings FormatSettingsOfLocale(std::uint32_t locale) {
    TFormatSettings settings;
    settings.TimeSeparator =
        ReadLocaleSeparator(locale, LOCALE_STIME, DefaultFormatSettings.TimeSeparator);
    settings.ThousandSeparator =
        ReadLocaleSeparator(locale, LOCALE_STHOUSAND, DefaultFormatSettings.ThousandSeparator);
    settings.DecimalSeparator =
        ReadLocaleSeparator(locale, LOCALE_SDECIMAL, DefaultFormatSettings.DecimalSeparator);
    return settings;
}

std::uint32_t ThreadFormatLocale() {
    const LCID locale = GetThreadLocale();
    return locale == 0 ? FallbackLocale : locale;
}

void FillFormatSettings() {
    FormatSettings = FormatSettingsOfLocale(ThreadFormatLocale());
}

void RefreshFormatSettings() {
    // The thread may still hold the locale of the process's start; the user's new choice is
    // the default locale.
    (void)SetThreadLocale(LOCALE_USER_DEFAULT);
    FillFormatSettings();
}

} // namespace quendal::win32
