#pragma once
// The process-wide format settings taken from the user's locale.

#include "platform/runtime/SysUtils.h"

#include <string_view>

namespace quendal {

/** @brief One separator by the locale rule: one UTF-16 unit as is, empty gives NUL, anything
 *  longer gives the fallback. */
char16_t SeparatorFromLocaleValue(std::u16string_view value, char16_t fallback);

/** @brief The decimal separator by the same rule, but for an empty value, which gives the
 *  fallback too: a number's point is never left out, lest "8.5" fail to read and a rate read a
 *  hundred times too large. */
char16_t DecimalSeparatorFromLocaleValue(std::u16string_view value, char16_t fallback);

/** @brief The format settings of the user's locale as the system reports it now. Backend:
 *  LocaleSettings.cpp. */
TFormatSettings UserFormatSettings();

} // namespace quendal
