#pragma once
// The process-wide format settings read from the Windows locale.

#include "platform/runtime/SysUtils.h"

#include <cstdint>

namespace quendal::win32 {

/** @brief The locale used when the thread's locale reads as 0: US English. */
inline constexpr std::uint32_t FallbackLocale = 0x0409;

/** @brief A separator from a GetLocaleInfoW reply into room for one character and its
 *  terminator: written 2 gives the character, 1 (empty value) gives NUL, 0 (failure, also a
 *  longer value) gives the fallback. */
char16_t SeparatorFromLocaleReply(int written, char16_t firstUnit, char16_t fallback);

/** @brief Reads one separator of a locale (an LCTYPE such as LOCALE_SDECIMAL) by that rule. */
char16_t ReadLocaleSeparator(std::uint32_t locale, std::uint32_t item, char16_t fallback);

/** @brief The time, thousands and decimal separators of a locale. */
TFormatSettings FormatSettingsOfLocale(std::uint32_t locale);

/** @brief The thread's locale, or FallbackLocale when the system gives 0. */
std::uint32_t ThreadFormatLocale();

/** @brief Fills quendal::FormatSettings from the calling thread's locale. */
void FillFormatSettings();

/** @brief Resets the thread's locale to the user's default, then fills the settings again. */
void RefreshFormatSettings();

} // namespace quendal::win32
