// The exact 18-digit decimal of an extended value: known values on every
// processor, and, where the x87 is present, random values of every exponent
// against the C++ library's exact conversion of the same long double.

#include "measure/DecimalDigits.h"

#include <charconv>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace quendal {
namespace {

std::string Digits(const Decimal18& decimal) {
    std::string text = decimal.negative ? "-" : "";
    for (const unsigned char digit : decimal.digits) {
        // The digits are stored as numbers from 0 to 9, not as characters.
        text.push_back(static_cast<char>('0' + digit));
    }
    return text + "e" + std::to_string(decimal.pointPosition);
}

struct Known {
    const char* what;
    ExtendedBits bits;
    const char* digits;
};

// Exponent 0x403E is 63 above the bias 16383, so there the significand is the integer itself.
// 0xFFFFFFFFFFFFFF5A is 18446744073709551450: the first 18 digits end in 4 and the remaining 50 is
// an exact tie, so the even 4 stays.
const Known known[] = {
    {"2^64 - 1, the 19th digit 1 dropped", {~std::uint64_t{0}, 0x403E}, "184467440737095516e20"},
    {"a tie after an even 18th digit stays", {0xFFFFFFFFFFFFFF5A, 0x403E}, "184467440737095514e20"},
    {"a tie after an odd 18th digit goes up",
     {0xFFFFFFFFFFFFFFBE, 0x403E},
     "184467440737095516e20"},
    {"one half", {std::uint64_t{1} << 63, 0x3FFE}, "500000000000000000e0"},
    {"minus one hundredth", {0xA3D70A3D70A3D70A, 0xBFF8}, "-100000000000000000e-1"},
    {"the largest finite value", {~std::uint64_t{0}, 0x7FFE}, "118973149535723177e4933"},
    {"the smallest subnormal", {1, 0}, "364519953188247460e-4950"},
    {"2^100", {std::uint64_t{1} << 63, 0x4063}, "126765060022822940e31"},
};

TEST(DecimalDigits, KnownValues) {
    for (const Known& k : known) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(Digits(ToDecimal18(k.bits)), k.digits);
    }
}

#if QUENDAL_X87_LONG_DOUBLE
// The library's digits of the same value, as "d1...d18e<point>".
std::string LibraryDigits(long double value) {
    std::array<char, 64> buffer{};
    // Scientific form puts one digit before the point, so the precision is one less than the
    // digits wanted.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                   std::chars_format::scientific, Decimal18::Digits - 1)
                         .ptr;
    std::string text(buffer.data(), end);
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            digits.push_back(text[i]);
        }
    }
    // The library's point follows the first digit and Decimal18's precedes it, hence the added 1:
    // 0.5 prints as 5.00...e-01 and becomes e0.
    return digits + "e" + std::to_string(std::stoi(text.substr(e + 1)) + 1);
}

TEST(DecimalDigits, MatchesTheLibraryOnRandomValuesOfEveryExponent) {
    std::mt19937_64 random(18);
    for (int i = 0; i < 20000; ++i) {
        ExtendedBits bits;
        const auto kind = random() % 4;
        if (kind == 0) {
            // Integers whose last digits are 5 or 50: exact ties at the 18th digit.
            const std::uint64_t integer = (random() >> (random() % 8)) / 100 * 100 + 50;
            bits = ExtendedTraits<long double>::Bits(static_cast<long double>(integer));
        } else {
            // Kind 1 stays between 2^-80 and 2^80, and the other kinds take any exponent except
            // 0x7FFF, which marks infinities and NaNs.
            const auto biased = static_cast<std::uint16_t>(kind == 1 ? 16383 - 80 + random() % 160
                                                                     : random() % 0x7FFF);
            bits.signExponent =
                static_cast<std::uint16_t>(biased | (random() % 2 == 0 ? 0x8000 : 0));
            // The extended format stores its leading 1 explicitly in bit 63. It must be set for
            // normal values and clear for biased exponent 0, the subnormals.
            bits.significand = (biased == 0 ? 0 : std::uint64_t{1} << 63) | (random() >> 1);
            if (kind == 2) {
                // Clearing up to 63 low bits gives short significands; bit 63 of a normal value
                // survives.
                bits.significand &= ~std::uint64_t{0} << (random() % 64);
            }
        }
        // Only a subnormal can lose all its bits here, and zero is left out of the comparison.
        if (bits.significand == 0) {
            continue;
        }
        const long double value = ExtendedTraits<long double>::FromBits(bits);
        // Signs are removed on both sides, so this test compares magnitudes only.
        ASSERT_EQ(Digits(ToDecimal18(bits)).substr(bits.signExponent & 0x8000 ? 1 : 0),
                  LibraryDigits(value < 0 ? -value : value))
            << std::hexfloat << value;
    }
}
#endif

} // namespace
} // namespace quendal
