/*
 * Reads the user's separators from the locale named by the environment, leaving the process's own
 * locale as it is. UserLocaleValue loads just the category it needs, fetches its strings along
 * with the character set they are held in, and decodes them to UTF-16. The decimal and thousands
 * separators are stored as such; the time separator is derived by splitting the time format into
 * tokens and looking at the text between hour, minute and second. Failure at any of these steps
 * gives no value.
 */
#include "platform/widgets/posix/PosixLocale.h"

#include <bit>
#include <cstdint>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <type_traits>
#include <vector>

namespace quendal::posix {

namespace {

struct LocaleRelease {
    void operator()(locale_t locale) const { freelocale(locale); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleRelease>;

// One category of the user's locale, loaded by the names in the environment; empty when it
// cannot be loaded or is C or POSIX, where the user has chosen no locale.
LocaleHandle UserCategory(int category, int mask) {
    // The empty name makes newlocale consult LC_ALL, the category's own variable and LANG.
    LocaleHandle locale(newlocale(mask, "", nullptr));
    if (!locale) {
        return locale;
    }
    const std::string_view name = nl_langinfo_l(_NL_LOCALE_NAME(category), locale.get());
    // The prefix test catches forms such as C.UTF-8. The name belongs to the locale, so it must
    // not be read after the reset.
    if (name == "C" || name == "POSIX" || name.starts_with("C.")) {
        locale.reset();
    }
    return locale;
}

// A locale's text, held in the character set of its category, as UTF-16.
std::optional<std::u16string> Decoded(std::string_view text, const char* codeset) {
    // The byte order is spelled out because plain UTF-16 would make iconv put a byte-order mark
    // before the text.
    constexpr const char* Utf16 =
        std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    iconv_t converter = iconv_open(Utf16, codeset);
    // iconv_open reports failure as -1, not as null.
    if (reinterpret_cast<std::intptr_t>(converter) == -1) {
        return std::nullopt;
    }
    std::vector<char> input(text.begin(), text.end());
    char* in = input.data();
    std::size_t inLeft = input.size();
    // One byte never makes more than two UTF-16 units.
    std::u16string output(2 * text.size(), u'\0');
    char* out = reinterpret_cast<char*>(output.data());
    std::size_t outLeft = output.size() * sizeof(char16_t);
    // The second call, without input, flushes what a stateful character set may still hold back.
    const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != std::size_t(-1) &&
                           iconv(converter, nullptr, nullptr, &out, &outLeft) != std::size_t(-1);
    iconv_close(converter);
    if (!converted || inLeft != 0) {
        return std::nullopt;
    }
    // outLeft counts bytes: a one-byte point gets room for two units, leaves 2 bytes unused and is
    // cut to one unit.
    output.resize(output.size() - outLeft / sizeof(char16_t));
    return output;
}

enum class Field { None, Hour, Minute, Second, Other };

// A time format as fields and the literal texts between them.
struct Token {
    Field field = Field::None;
    std::u16string text;
};

// Neighbouring literal characters join one token; a field in between starts a new one.
void AppendLiteral(std::vector<Token>& tokens, char16_t character) {
    if (tokens.empty() || tokens.back().field != Field::None) {
        tokens.push_back({});
    }
    tokens.back().text.push_back(character);
}

Field FieldOf(char16_t conversion) {
    switch (conversion) {
    case u'H':
    case u'I':
    case u'k':
    case u'l':
        return Field::Hour;
    case u'M':
        return Field::Minute;
    case u'S':
        return Field::Second;
    default:
        return Field::Other;
    }
}

// The length of the flags, width and E or O modifier that glibc allows after a '%'.
std::size_t ModifierLength(std::u16string_view rest) {
    std::size_t length = 0;
    while (length < rest.size() &&
           std::u16string_view(u"_-0^#").find(rest[length]) != std::u16string_view::npos) {
        ++length;
    }
    while (length < rest.size() && rest[length] >= u'0' && rest[length] <= u'9') {
        ++length;
    }
    if (length < rest.size() && (rest[length] == u'E' || rest[length] == u'O')) {
        ++length;
    }
    return length;
}

void Tokenize(std::u16string_view format, std::u16string_view twelveHourFormat,
              std::vector<Token>& tokens) {
    std::size_t at = 0;
    while (at < format.size()) {
        if (format[at] != u'%') {
            AppendLiteral(tokens, format[at++]);
            continue;
        }
        // Steps over the percent sign and its modifiers to the conversion letter: in "%-I" it
        // moves by 2, to the I. A format that ends before the letter drops the unfinished field.
        at += 1 + ModifierLength(format.substr(at + 1));
        if (at >= format.size()) {
            return;
        }
        const char16_t conversion = format[at++];
        if (conversion == u'%' || conversion == u'n' || conversion == u't') {
            AppendLiteral(tokens, conversion == u'%' ? u'%' : conversion == u'n' ? u'\n' : u'\t');
        } else if (conversion == u'T') {
            Tokenize(u"%H:%M:%S", {}, tokens);
        } else if (conversion == u'R') {
            Tokenize(u"%H:%M", {}, tokens);
        } else if (conversion == u'r' && !twelveHourFormat.empty()) {
            // The nested call gets no twelve-hour format, so a %r inside that format becomes an
            // Other field instead of recursing without end.
            Tokenize(twelveHourFormat, {}, tokens);
        } else {
            tokens.push_back({FieldOf(conversion), {}});
        }
    }
}

// The literal text after a field and the next field, which is Other at the end of the format.
struct Gap {
    std::u16string text;
    Field next = Field::Other;
    std::size_t nextAt = 0;
};

// nextAt means something only when a field was found, so callers check next first.
Gap GapAfter(const std::vector<Token>& tokens, std::size_t field) {
    Gap gap;
    for (std::size_t at = field + 1; at < tokens.size(); ++at) {
        if (tokens[at].field != Field::None) {
            gap.next = tokens[at].field;
            gap.nextAt = at;
            return gap;
        }
        gap.text += tokens[at].text;
    }
    return gap;
}

} // namespace

// "%H:%M:%S" gives ":", and so does "%I:%M %p", since without seconds only the first gap counts.
// "%Hh%Mm%S" gives none because its gaps differ, and "%H%M" gives an empty text, which is not the
// same as none.
std::optional<std::u16string> TimeSeparatorOfTimeFormat(std::u16string_view format,
                                                        std::u16string_view twelveHourFormat) {
    std::vector<Token> tokens;
    Tokenize(format, twelveHourFormat, tokens);
    std::size_t hour = 0;
    while (hour < tokens.size() && tokens[hour].field != Field::Hour) {
        ++hour;
    }
    if (hour == tokens.size()) {
        return std::nullopt;
    }
    const Gap hourToMinute = GapAfter(tokens, hour);
    if (hourToMinute.next != Field::Minute) {
        return std::nullopt;
    }
    const Gap minuteToSecond = GapAfter(tokens, hourToMinute.nextAt);
    if (minuteToSecond.next == Field::Second && minuteToSecond.text != hourToMinute.text) {
        return std::nullopt;
    }
    return hourToMinute.text;
}

std::optional<std::u16string> UserLocaleValue(LocaleItem item) {
    if (item == LocaleItem::TimeSeparator) {
        const LocaleHandle time = UserCategory(LC_TIME, LC_TIME_MASK);
        if (!time) {
            return std::nullopt;
        }
        // The strings belong to the locale object, so the handle must outlive their decoding.
        const char* codeset = nl_langinfo_l(_NL_TIME_CODESET, time.get());
        const auto format = Decoded(nl_langinfo_l(T_FMT, time.get()), codeset);
        const auto twelveHourFormat = Decoded(nl_langinfo_l(T_FMT_AMPM, time.get()), codeset);
        if (!format || !twelveHourFormat) {
            return std::nullopt;
        }
        return TimeSeparatorOfTimeFormat(*format, *twelveHourFormat);
    }
    const LocaleHandle numeric = UserCategory(LC_NUMERIC, LC_NUMERIC_MASK);
    if (!numeric) {
        return std::nullopt;
    }
    const nl_item value = item == LocaleItem::DecimalSeparator ? RADIXCHAR : THOUSEP;
    return Decoded(nl_langinfo_l(value, numeric.get()),
                   nl_langinfo_l(_NL_NUMERIC_CODESET, numeric.get()));
}

} // namespace quendal::posix
