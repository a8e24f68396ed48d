#pragma once
// The format settings read from the Windows locale.

#include "platform/runtime/SysUtils.h"

#include <cstdint>

namespace quendal::win32 {

/** @brief The locale used when the thread's locale reads as 0: US English. */
inline constexpr std::uint32_t FallbackLocale = 0x0409;

/** @brief One separator of a locale (an LCTYPE such as LOCALE_SDECIMAL), read into room for
 *  one character and its terminator: a failure (also a longer value) gives the fallback, an
 *  empty value NUL, or for the decimal separator the fallback. */
char16_t ReadLocaleSeparator(std::uint32_t locale, std::uint32_t item, char16_t fallback);

/** @brief The time, thousands and decimal separators of a locale. */
TFormatSettings FormatSettingsOfLocale(std::uint32_t locale);

/** @brief The thread's locale, or FallbackLocale when the system gives 0. */
std::uint32_t ThreadFormatLocale();

/** @brief Sets the thread's locale to the user's default one, which may have changed since
 *  the process started. */
void ResetThreadLocaleToUser();

} // namespace quendal::win32
