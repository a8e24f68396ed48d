/*
 * Fills the format settings from a Qt locale. Each separator starts as a Qt string and passes
 * through SeparatorOf, which is also given the matching default as its fallback. The time
 * separator takes one step more: it is cut out of the short time format first, and a format that
 * yields none gives the default. UserFormatSettings runs the same path on the system's locale.
 */
#include "platform/widgets/qt/LocaleSettings.h"

#include "platform/widgets/LocaleSettings.h"

namespace quendal {

namespace {

char16_t SeparatorOf(const QString& value, char16_t fallback) {
    return SeparatorFromLocaleValue(value.toStdU16String(), fallback);
}

} // namespace

namespace {

bool IsHourLetter(QChar c) {
    return c == u'h' || c == u'H';
}

} // namespace

std::optional<QString> TimeSeparatorOfFormat(const QString& timeFormat) {
    // Qt formats quote literal text with single quotes; '' is a literal quote.
    qsizetype at = 0;
    while (at < timeFormat.size() && !IsHourLetter(timeFormat[at])) {
        ++at;
    }
    if (at == timeFormat.size()) {
        return std::nullopt;
    }
    while (at < timeFormat.size() && IsHourLetter(timeFormat[at])) {
        ++at;
    }
    // For "HH'h'mm" the hour loop stops at the first quote; the quotes only toggle the flag, the h
    // is kept, and the result is "h". "h:mm" gives ":".
    QString separator;
    bool quoted = false;
    for (; at < timeFormat.size(); ++at) {
        const QChar c = timeFormat[at];
        if (c == u'\'') {
            if (at + 1 < timeFormat.size() && timeFormat[at + 1] == u'\'') {
                separator.append(c);
                ++at;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        // Only an unquoted m is the minute field; a quoted one is literal text and joins the
        // separator.
        if (!quoted && c == u'm') {
            return separator;
        }
        separator.append(c);
    }
    return std::nullopt;
}

TFormatSettings FormatSettingsFromLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C) {
        return DefaultFormatSettings;
    }
    TFormatSettings settings;
    const auto timeSeparator = TimeSeparatorOfFormat(locale.timeFormat(QLocale::ShortFormat));
    settings.TimeSeparator = timeSeparator
                                 ? SeparatorOf(*timeSeparator, DefaultFormatSettings.TimeSeparator)
                                 : DefaultFormatSettings.TimeSeparator;
    settings.ThousandSeparator =
        SeparatorOf(locale.groupSeparator(), DefaultFormatSettings.ThousandSeparator);
    settings.DecimalSeparator =
        SeparatorOf(locale.decimalPoint(), DefaultFormatSettings.DecimalSeparator);
    return settings;
}

TFormatSettings UserFormatSettings() {
    return FormatSettingsFromLocale(QLocale::system());
}

} // namespace quendal
