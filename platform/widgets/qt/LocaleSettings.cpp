// The format settings from the C library's locale data of the user, which is
// what the desktop sets and what the keyboards of the locale type.

#include "platform/widgets/LocaleSettings.h"

#include "platform/widgets/posix/PosixLocale.h"

namespace quendal {

namespace {

// A value that cannot be read counts as a failed call: the default separator.
char16_t Separator(posix::LocaleItem item, char16_t fallback) {
    const auto value = posix::UserLocaleValue(item);
    if (!value) {
        return fallback;
    }
    return item == posix::LocaleItem::DecimalSeparator
               ? DecimalSeparatorFromLocaleValue(*value, fallback)
               : SeparatorFromLocaleValue(*value, fallback);
}

} // namespace

TFormatSettings UserFormatSettings() {
    return {
        Separator(posix::LocaleItem::TimeSeparator, DefaultFormatSettings.TimeSeparator),
        Separator(posix::LocaleItem::ThousandSeparator, DefaultFormatSettings.ThousandSeparator),
        Separator(posix::LocaleItem::DecimalSeparator, DefaultFormatSettings.DecimalSeparator)};
}

} // namespace quendal
