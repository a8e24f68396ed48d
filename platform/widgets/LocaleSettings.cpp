#include "platform/widgets/LocaleSettings.h"

#include "platform/widgets/PosixLocale.h"

namespace quendal {

char16_t SeparatorFromLocaleValue(std::u16string_view value, char16_t fallback) {
    if (value.empty()) {
        return u'\0';
    }
    return value.size() == 1 ? value.front() : fallback;
}

namespace {

// A value that cannot be read counts as a failed call: the default separator.
char16_t Separator(LocaleItem item, char16_t fallback) {
    const auto value = UserLocaleValue(item);
    return value ? SeparatorFromLocaleValue(*value, fallback) : fallback;
}

} // namespace

TFormatSettings UserFormatSettings() {
    return {Separator(LocaleItem::TimeSeparator, DefaultFormatSettings.TimeSeparator),
            Separator(LocaleItem::ThousandSeparator, DefaultFormatSettings.ThousandSeparator),
            Separator(LocaleItem::DecimalSeparator, DefaultFormatSettings.DecimalSeparator)};
}

} // namespace quendal
