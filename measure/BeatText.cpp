#include "measure/BeatText.h"

#include <iterator>

namespace quendal {

namespace {

#include "measure/PowersOfTen.inc"

// Exponent digits are read only while the exponent is below this; a digit
// left over makes the text invalid, which keeps the scale within the tables.
constexpr std::int32_t ExponentReadLimit = 500;
// 10^5120 and beyond cannot be formed from the tables.
constexpr std::int64_t ScaleLimit = 5120;
constexpr ExtendedBits ExtendedInfinity{std::uint64_t{1} << 63, 0x7FFF};

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}
int DigitValue(char16_t c) {
    return c - u'0';
}

class Cursor {
public:
    explicit Cursor(std::u16string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    char16_t Peek() const { return AtEnd() ? u'\0' : text_[pos_]; }
    bool Take(char16_t c) {
        if (AtEnd() || text_[pos_] != c) {
            return false;
        }
        ++pos_;
        return true;
    }
    void SkipSpaces() {
        while (Take(u' ')) {
        }
    }
    std::u16string_view TakeDigits() {
        const std::size_t start = pos_;
        while (!AtEnd() && IsDigit(text_[pos_])) {
            ++pos_;
        }
        return text_.substr(start, pos_ - start);
    }
    // Reads exponent digits until the value reaches the read limit.
    std::int32_t TakeExponentDigits() {
        std::int32_t value = 0;
        while (value < ExponentReadLimit && !AtEnd() && IsDigit(text_[pos_])) {
            value = value * 10 + DigitValue(text_[pos_]);
            ++pos_;
        }
        return value;
    }

private:
    std::u16string_view text_;
    std::size_t pos_ = 0;
};

std::int32_t LexExponent(Cursor& cursor) {
    if (!cursor.Take(u'e') && !cursor.Take(u'E')) {
        return 0;
    }
    const bool negative = cursor.Take(u'-');
    if (!negative) {
        cursor.Take(u'+');
    }
    const std::int32_t value = cursor.TakeExponentDigits();
    return negative ? -value : value;
}

// v * 10^scale or v / 10^-scale, one table entry at a time, each step rounded.
template <class T> T ApplyScale(T v, std::int64_t scale) {
    using Traits = ExtendedTraits<T>;
    const T zero = Traits::FromUnsigned(0);
    const bool divide = scale < 0;
    const std::int64_t magnitude = divide ? -scale : scale;
    if (magnitude >= ScaleLimit) {
        return divide || v == zero ? zero : Traits::FromBits(ExtendedInfinity);
    }
    const std::size_t parts[] = {static_cast<std::size_t>(magnitude & 31),
                                 static_cast<std::size_t>((magnitude >> 5) & 15),
                                 static_cast<std::size_t>(magnitude >> 9)};
    const ExtendedBits* const tables[] = {PowersOfTenLow, PowersOfTenMid, PowersOfTenHigh};
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        // Once the value is zero no further step can change it.
        if (parts[i] != 0 && v != zero) {
            const T factor = Traits::FromBits(tables[i][parts[i]]);
            v = divide ? v / factor : v * factor;
        }
    }
    return v;
}

} // namespace

std::optional<BeatLexeme> LexBeatText(std::u16string_view text, char16_t decimalSeparator) {
    Cursor cursor(text);
    BeatLexeme lexeme;
    cursor.SkipSpaces();
    lexeme.negative = cursor.Take(u'-');
    if (!lexeme.negative) {
        cursor.Take(u'+');
    }
    lexeme.integerDigits = cursor.TakeDigits();
    // A NUL separator stands for "none": nothing in a text matches it.
    const bool hasSeparator = decimalSeparator != u'\0' && cursor.Take(decimalSeparator);
    if (hasSeparator) {
        lexeme.fractionDigits = cursor.TakeDigits();
    }
    if (lexeme.integerDigits.empty() && !hasSeparator) {
        return std::nullopt;
    }
    lexeme.exponent = LexExponent(cursor);
    cursor.SkipSpaces();
    if (!cursor.AtEnd()) {
        return std::nullopt;
    }
    return lexeme;
}

template <class T> std::optional<T> BeatLexemeValue(const BeatLexeme& lexeme) {
    using Traits = ExtendedTraits<T>;
    // While v * 10 + digit stays below 2^64 every extended step is exact, so
    // the first 19 digits may be gathered in an integer with the same result.
    constexpr int ExactDigits = 19;
    std::uint64_t exact = 0;
    int exactDigits = 0;
    T v = Traits::FromUnsigned(0);
    const T ten = Traits::FromUnsigned(10);
    for (const std::u16string_view run : {lexeme.integerDigits, lexeme.fractionDigits}) {
        for (const char16_t digit : run) {
            const auto value = static_cast<std::uint64_t>(DigitValue(digit));
            // A leading zero adds nothing, and the steps it would have moved into the
            // extended type are exact below 2^64 anyway: skipping it changes no bit.
            if (exactDigits == 0 && value == 0) {
                continue;
            }
            if (exactDigits < ExactDigits) {
                exact = exact * 10 + value;
                if (++exactDigits == ExactDigits) {
                    v = Traits::FromUnsigned(exact);
                }
                continue;
            }
            v = v * ten;
            v = v + Traits::FromUnsigned(value);
            // Past the limit no later digit brings the value back: a million digits
            // cost what the first few thousand do.
            if (!Traits::Finite(v)) {
                return std::nullopt;
            }
        }
    }
    if (exactDigits < ExactDigits) {
        v = Traits::FromUnsigned(exact);
    }
    const std::int64_t scale =
        std::int64_t{lexeme.exponent} - static_cast<std::int64_t>(lexeme.fractionDigits.size());
    v = ApplyScale(v, scale);
    if (!Traits::Finite(v)) {
        return std::nullopt;
    }
    return lexeme.negative ? -v : v;
}

template std::optional<SoftExtended> BeatLexemeValue(const BeatLexeme&);
#if QUENDAL_X87_LONG_DOUBLE
template std::optional<long double> BeatLexemeValue(const BeatLexeme&);
#endif

} // namespace quendal
