#pragma once
// The user's locale as glibc has it: the categories named by LC_ALL,
// LC_NUMERIC, LC_TIME and LANG, read without touching the process's own locale
// (nl_langinfo_l with glibc's own _NL_* items).

#include <optional>
#include <string>
#include <string_view>

namespace quendal::posix {

/** @brief A value of the user's locale that the format settings take a separator from. */
enum class LocaleItem { TimeSeparator, ThousandSeparator, DecimalSeparator };

/** @brief The value in UTF-16, from LC_NUMERIC or LC_TIME as the environment names them;
 *  nullopt when that locale is C or POSIX, cannot be loaded, or its time format has no one
 *  separator. */
std::optional<std::u16string> UserLocaleValue(LocaleItem item);

/** @brief The text between the hour, minute and second fields of a strftime time format, with
 *  %T, %R and %r (the 12-hour format given) expanded; nullopt when the format lacks the hour
 *  or the minute, or when the minute and the second are parted by another text. */
std::optional<std::u16string> TimeSeparatorOfTimeFormat(std::u16string_view format,
                                                        std::u16string_view twelveHourFormat);

} // namespace quendal::posix
