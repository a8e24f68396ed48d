#pragma once
// The format settings of a Qt locale.

#include "platform/runtime/SysUtils.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace quendal {

/** @brief The text between the hour and the minute fields of a Qt time format; nullopt when
 *  the format lacks either field. */
std::optional<QString> TimeSeparatorOfFormat(const QString& timeFormat);

/** @brief The format settings of a locale; the C locale gives the US English values. */
TFormatSettings FormatSettingsFromLocale(const QLocale& locale);

} // namespace quendal
