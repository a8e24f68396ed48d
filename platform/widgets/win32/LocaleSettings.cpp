/*
 * Builds the format settings from the thread's Windows locale, reading one separator at a time.
 * Each failed read falls back to its own default, so the others are unaffected. Resetting the
 * thread's locale changes what later reads see, not settings already returned.
 */
#include "platform/widgets/win32/LocaleSettings.h"

#include "platform/widgets/LocaleSettings.h"
#include "platform/widgets/win32/WinApi.h"

#include <array>
#include <string_view>

namespace quendal {

namespace win32 {

char16_t ReadLocaleSeparator(std::uint32_t locale, std::uint32_t item, char16_t fallback) {
    std::array<wchar_t, 2> buffer{};
    const int written =
        GetLocaleInfoW(locale, item, buffer.data(), static_cast<int>(buffer.size()));
    if (written <= 0) {
        return fallback;
    }
    // A value of "," gives written = 2 and a view of one character; an empty value gives written =
    // 1 and an empty view, which the two functions below treat differently.
    const char16_t value[] = {static_cast<char16_t>(buffer[0])};
    // The count includes the terminator.
    const std::u16string_view text(value, static_cast<std::size_t>(written - 1));
    return item == LOCALE_SDECIMAL ? DecimalSeparatorFromLocaleValue(text, fallback)
                                   : SeparatorFromLocaleValue(text, fallback);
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

void ResetThreadLocaleToUser() {
    (void)SetThreadLocale(LOCALE_USER_DEFAULT);
}

} // namespace win32

TFormatSettings UserFormatSettings() {
    return win32::FormatSettingsOfLocale(win32::ThreadFormatLocale());
}

} // namespace quendal
