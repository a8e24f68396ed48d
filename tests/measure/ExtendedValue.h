#pragma once
// Test values written as long double literals, taken into the build's extended
// type and back. Where long double is the x87 format this copies the bits;
// where it is wider (quad) the literal is rounded to 64 significant bits, which
// is the nearest extended value for every literal the tests use.

#include "platform/runtime/Extended.h"

#include <cmath>

namespace quendal::test {

using Traits = ExtendedTraits<Extended>;

/** @brief A long double value in the build's extended type (normal values and zeros). */
inline Extended ToExtended(long double value) {
#if QUENDAL_X87_LONG_DOUBLE
    return Traits::FromBits(ExtendedTraits<long double>::Bits(value));
#else
    const auto sign = static_cast<std::uint16_t>(std::signbit(value) ? 0x8000 : 0);
    if (value == 0.0L) {
        return Traits::FromBits({0, sign});
    }
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(value), &exponent);
    long double significand = std::nearbyint(std::ldexp(fraction, 64));
    if (significand == std::ldexp(1.0L, 64)) {
        significand = std::ldexp(1.0L, 63);
        ++exponent;
    }
    return Traits::FromBits({static_cast<std::uint64_t>(significand),
                             static_cast<std::uint16_t>(sign | (exponent - 1 + 16383))});
#endif
}

/** @brief An extended value as a long double (exact where long double is that wide). */
inline long double ToLongDouble(Extended value) {
    const ExtendedBits bits = Traits::Bits(value);
#if QUENDAL_X87_LONG_DOUBLE
    return ExtendedTraits<long double>::FromBits(bits);
#else
    const int biased = bits.signExponent & 0x7FFF;
    const long double magnitude = std::ldexp(static_cast<long double>(bits.significand),
                                             (biased == 0 ? 1 : biased) - 16383 - 63);
    return (bits.signExponent & 0x8000) != 0 ? -magnitude : magnitude;
#endif
}

/** @brief True when the sign bit is set. */
inline bool Negative(Extended value) {
    return (Traits::Bits(value).signExponent & 0x8000) != 0;
}

} // namespace quendal::test
