// The format settings from the browser's language, as its number and time
// formats write them.

#include "platform/widgets/LocaleSettings.h"

#include "platform/widgets/web/Native.h"

namespace quendal {

namespace {

// The page's numbers for each separator; the numbers are library.js's.
enum class Separator : int { Time = 0, Thousand = 1, Decimal = 2 };

// A language that writes no such separator gives the default.
char16_t SeparatorOf(Separator which, char16_t fallback) {
    const std::u16string value = web::ReadPageText([which](char16_t* buffer, int capacity) {
        return quendal_page_separator(static_cast<int>(which), buffer, capacity);
    });
    return value.empty() ? fallback : SeparatorFromLocaleValue(value, fallback);
}

} // namespace

TFormatSettings UserFormatSettings() {
    return {SeparatorOf(Separator::Time, DefaultFormatSettings.TimeSeparator),
            SeparatorOf(Separator::Thousand, DefaultFormatSettings.ThousandSeparator),
            SeparatorOf(Separator::Decimal, DefaultFormatSettings.DecimalSeparator)};
}

} // namespace quendal
