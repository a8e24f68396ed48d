#pragma once
// The exact decimal digits of an extended value: its first 18 significant
// digits, rounded to nearest with ties to even on the exact binary value.
// Works from the format's bits, so every arithmetic gives the same digits.

#include "platform/runtime/Extended.h"

#include <array>

namespace quendal {

/** @brief Value = 0.d1 d2 ... d18 x 10^pointPosition, digits as numbers 0..9. */
struct Decimal18 {
    static constexpr int Digits = 18;
    std::array<unsigned char, Digits> digits{};
    int pointPosition = 0;
    bool negative = false;
};

/** @brief A finite non-zero value rounded to 18 significant digits, ties to even. */
Decimal18 ToDecimal18(ExtendedBits bits);

} // namespace quendal
