/*
 * Reduces a locale's separator text to one UTF-16 unit, so a longer one, even a surrogate pair,
 * becomes the caller's fallback.
 */
#include "platform/widgets/LocaleSettings.h"

namespace quendal {

char16_t SeparatorFromLocaleValue(std::u16string_view value, char16_t fallback) {
    if (value.empty()) {
        return u'\0';
    }
    return value.size() == 1 ? value.front() : fallback;
}

char16_t DecimalSeparatorFromLocaleValue(std::u16string_view value, char16_t fallback) {
    return value.empty() ? fallback : SeparatorFromLocaleValue(value, fallback);
}

} // namespace quendal
