#pragma once
// The process-wide format settings taken from the user's locale.

#include "platform/runtime/SysUtils.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace quendal {

/** @brief One separator by the locale rule: one UTF-16 unit as is, empty gives NUL, anything
 *  longer gives the fallback. */
char16_t SeparatorFromLocaleValue(const QString& value, char16_t fallback);

/** @brief The text between the hour and the minute fields of a Qt time format; nullopt when
 *  the format lacks either field. */
std::optional<QString> TimeSeparatorOfFormat(const QString& timeFormat);

/** @brief The format settings of a locale; the C locale gives the US English values. */
TFormatSettings FormatSettingsFromLocale(const QLocale& locale);

/** @brief Fills quendal::FormatSettings from QLocale::system(). */
void FillFormatSettingsFromSystemLocale();

} // namespace quendal
