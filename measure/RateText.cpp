// The rate text: the number pattern "#.00" applied to an extended value.
// The value is first rounded to 18 significant decimal digits (to nearest,
// ties to even, on its exact binary value); the pattern then works on those
// digits alone. One rule for every value and every arithmetic: it reads the
// value's bits, never computes with it.

#include "measure/RateText.h"

#include "measure/DecimalDigits.h"
#include "platform/runtime/SysUtils.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quendal {

namespace {

constexpr int SignificantDigits = Decimal18::Digits;
constexpr int ScientificDigits = 15;
constexpr int FixedDecimals = 2;
constexpr int MaxBiasedExponent = 0x7FFF;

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

} // namespace

std::u16string RateTextOfBits(ExtendedBits bits, char16_t decimalSeparator) {
    // More than 18 integer digits cannot be shown in "#.00": scientific form.
    constexpr int MaxFixedIntegerDigits = 18;
    // The calculation never hands over an infinity or NaN; were one to come,
    // it is shown as zero rather than as a misleading digit string.
    const bool zero = bits.significand == 0;
    if (zero || (bits.signExponent & MaxBiasedExponent) == MaxBiasedExponent) {
        return FixedText(Decimal18{}, decimalSeparator);
    }
    const Decimal18 decimal = ToDecimal18(bits);
    return decimal.pointPosition > MaxFixedIntegerDigits ? ScientificText(decimal, decimalSeparator)
                                                         : FixedText(decimal, decimalSeparator);
}

} // namespace quendal
