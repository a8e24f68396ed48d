// The rate text: the number pattern "#.00" applied to an extended value.
// The value is first rounded to 18 significant decimal digits (to nearest,
// ties to even, on its exact binary value); the pattern then works on those
// digits alone.

#include "measure/Tempo.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace quendal {

namespace {

constexpr int SignificantDigits = 18;
constexpr int ScientificDigits = 15;
constexpr int FixedDecimals = 2;

/** Value = 0.d1 d2 ... d18 x 10^pointPosition, digits as numbers 0..9. */
struct Decimal18 {
    std::array<unsigned char, SignificantDigits> digits{};
    int pointPosition = 0;
    bool negative = false;
};

// std::to_chars is exact, rounds ties to even and ignores the C locale.
Decimal18 ToDecimal18(long double value) {
    std::array<char, 48> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, SignificantDigits - 1);
    Decimal18 decimal;
    const char* p = buffer.data();
    decimal.negative = *p == '-';
    std::size_t count = 0;
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && count < decimal.digits.size()) {
            decimal.digits[count++] = static_cast<unsigned char>(*p - '0');
        }
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), result.ptr, exponent);
    decimal.pointPosition = exponent + 1;
    return decimal;
}

// Digit of the decimal at a place counted from its first significant digit;
// places outside the 18 digits are 0.
unsigned DigitAt(const Decimal18& decimal, int place) {
    return place >= 0 && place < SignificantDigits ? decimal.digits[static_cast<std::size_t>(place)]
                                                   : 0u;
}

// Keeps the first `keep` digits and rounds half up on the next one; a carry
// out of the first digit moves the point.
void RoundDigitsHalfUp(Decimal18& decimal, int keep) {
    if (keep >= SignificantDigits) {
        return;
    }
    const bool roundUp = keep >= 0 && DigitAt(decimal, keep) >= 5;
    for (int place = std::max(keep, 0); place < SignificantDigits; ++place) {
        decimal.digits[static_cast<std::size_t>(place)] = 0;
    }
    if (!roundUp) {
        return;
    }
    int place = keep - 1;
    while (place >= 0 && decimal.digits[static_cast<std::size_t>(place)] == 9) {
        decimal.digits[static_cast<std::size_t>(place--)] = 0;
    }
    if (place >= 0) {
        ++decimal.digits[static_cast<std::size_t>(place)];
    } else {
        // 9...9 became 10...0: one more integer digit.
        decimal.digits.fill(0);
        decimal.digits[0] = 1;
        ++decimal.pointPosition;
    }
}

bool AllZero(const Decimal18& decimal) {
    for (const auto digit : decimal.digits) {
        if (digit != 0) {
            return false;
        }
    }
    return true;
}

void AppendDigit(std::u16string& text, unsigned digit) {
    text.push_back(static_cast<char16_t>(u'0' + digit));
}

std::u16string FixedText(Decimal18 decimal, char16_t separator) {
    RoundDigitsHalfUp(decimal, decimal.pointPosition + FixedDecimals);
    std::u16string text;
    if (decimal.negative && !AllZero(decimal)) {
        text.push_back(u'-');
    }
    for (int place = 0; place < decimal.pointPosition; ++place) {
        AppendDigit(text, DigitAt(decimal, place));
    }
    AppendSeparator(text, separator);
    for (int place = decimal.pointPosition; place < decimal.pointPosition + FixedDecimals;
         ++place) {
        AppendDigit(text, DigitAt(decimal, place));
    }
    return text;
}

std::u16string ScientificText(Decimal18 decimal, char16_t separator) {
    RoundDigitsHalfUp(decimal, ScientificDigits);
    int last = ScientificDigits - 1;
    while (last > 0 && decimal.digits[static_cast<std::size_t>(last)] == 0) {
        --last;
    }
    std::u16string text;
    if (decimal.negative) {
        text.push_back(u'-');
    }
    AppendDigit(text, decimal.digits[0]);
    if (last > 0) {
        AppendSeparator(text, separator);
        for (int place = 1; place <= last; ++place) {
            AppendDigit(text, decimal.digits[static_cast<std::size_t>(place)]);
        }
    }
    text.push_back(u'E');
    std::array<char, 8> exponent{};
    const auto end = std::to_chars(exponent.begin(), exponent.end(), decimal.pointPosition - 1).ptr;
    text.append(exponent.begin(), end);
    return text;
}

// Below 10^15 the 18-digit rounding moves a value by at most 0.0005, so a
// value within 0.004 of a hundredth k / 100 is written as k / 100 by the full
// rule; the calculation's results always are. Computing |r| * 100 in extended
// adds an error below 0.0001 at this size.
std::optional<std::u16string> FastFixedText(long double rate, char16_t separator) {
    constexpr long double FastLimit = 1e15L;
    constexpr long double Margin = 0.4L;
    const long double scaled = std::fabs(rate) * 100.0L;
    if (!(std::fabs(rate) < FastLimit)) {
        return std::nullopt;
    }
    const long long hundredths = std::llrint(scaled);
    if (!(std::fabs(scaled - static_cast<long double>(hundredths)) < Margin)) {
        return std::nullopt;
    }
    std::u16string text;
    if (hundredths != 0 && rate < 0) {
        text.push_back(u'-');
    }
    const auto whole = static_cast<unsigned long long>(hundredths) / 100;
    const auto cents = static_cast<unsigned>(static_cast<unsigned long long>(hundredths) % 100);
    if (whole != 0) {
        std::array<char, 20> digits{};
        const char* first = digits.data();
        const char* last = std::to_chars(digits.data(), digits.data() + digits.size(), whole).ptr;
        text.append(first, last);
    }
    AppendSeparator(text, separator);
    AppendDigit(text, cents / 10);
    AppendDigit(text, cents % 10);
    return text;
}

} // namespace

std::u16string RateText(long double rate, char16_t decimalSeparator) {
    // More than 18 integer digits cannot be shown in "#.00": scientific form.
    constexpr int MaxFixedIntegerDigits = 18;
    // The calculation never hands over an infinity or NaN; were one to come,
    // it is shown as zero rather than as a misleading digit string.
    if (rate == 0.0L || !std::isfinite(rate)) {
        Decimal18 zero;
        return FixedText(zero, decimalSeparator);
    }
    if (auto fast = FastFixedText(rate, decimalSeparator)) {
        return *std::move(fast);
    }
    const Decimal18 decimal = ToDecimal18(rate);
    return decimal.pointPosition > MaxFixedIntegerDigits ? ScientificText(decimal, decimalSeparator)
                                                         : FixedText(decimal, decimalSeparator);
}

} // namespace quendal
