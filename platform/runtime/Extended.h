#pragma once
// The extended type the core computes in, chosen when the program is built:
// the x87's own long double where the compiler gives that format on an x87,
// the software type everywhere else (or everywhere, when the build forces it).
// ExtendedTraits gives the core the few operations that are not operators.

#include "platform/runtime/SoftExtended.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#if (defined(__i386__) || defined(__x86_64__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
#define QUENDAL_X87_LONG_DOUBLE 1
#else
#define QUENDAL_X87_LONG_DOUBLE 0
#endif

namespace quendal {

/** @brief The ten bytes of an x87 extended value as two words. */
struct ExtendedBits {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
};

/**
 * @brief The value rounded to single precision, with nothing wider kept.
 *
 * Where the compiler computes float in the x87's precision (FLT_EVAL_METHOD 2,
 * 32-bit x86), GCC's C++ may leave a converted value unrounded in its
 * register; a store to a single-precision variable always rounds it, once.
 */
inline float RoundedToSingle(float value) {
    if constexpr (FLT_EVAL_METHOD == 0) {
        return value;
    } else {
        const volatile float stored = value;
        return stored;
    }
}

/** @brief Conversions and helpers of one extended arithmetic, for the core's templates. */
template <class T> struct ExtendedTraits;

/** @brief The software arithmetic. */
template <> struct ExtendedTraits<SoftExtended> {
    static constexpr bool Hardware = false;
    static SoftExtended FromUnsigned(std::uint64_t value) {
        return SoftExtended::FromUnsigned(value);
    }
    static SoftExtended FromFloat(float value) { return SoftExtended::FromFloat(value); }
    static float ToFloat(SoftExtended value) { return value.ToFloat(); }
    static SoftExtended Truncated(SoftExtended value) { return Trunc(value); }
    static SoftExtended Magnitude(SoftExtended value) { return Abs(value); }
    static bool Finite(SoftExtended value) { return IsFinite(value); }
    static ExtendedBits Bits(SoftExtended value) {
        return {value.Significand(), value.SignExponent()};
    }
    static SoftExtended FromBits(ExtendedBits bits) {
        return SoftExtended::FromBits(bits.significand, bits.signExponent);
    }
};

#if QUENDAL_X87_LONG_DOUBLE
/** @brief The x87's own arithmetic. */
template <> struct ExtendedTraits<long double> {
    static constexpr bool Hardware = true;
    static long double FromUnsigned(std::uint64_t value) { return static_cast<long double>(value); }
    static long double FromFloat(float value) { return static_cast<long double>(value); }
    static float ToFloat(long double value) { return RoundedToSingle(static_cast<float>(value)); }
    static long double Truncated(long double value) { return std::trunc(value); }
    static long double Magnitude(long double value) { return std::fabs(value); }
    static bool Finite(long double value) { return std::isfinite(value); }
    static ExtendedBits Bits(long double value) {
        ExtendedBits bits;
        std::memcpy(&bits.significand, &value, sizeof bits.significand);
        std::memcpy(&bits.signExponent, reinterpret_cast<const char*>(&value) + 8,
                    sizeof bits.signExponent);
        return bits;
    }
    static long double FromBits(ExtendedBits bits) {
        long double value = 0.0L;
        std::memcpy(&value, &bits.significand, sizeof bits.significand);
        std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signExponent,
                    sizeof bits.signExponent);
        return value;
    }
};
#endif

#if QUENDAL_X87_LONG_DOUBLE && !defined(QUENDAL_SOFT_EXTENDED)
/** @brief The extended type of this build: the x87's own. */
using Extended = long double;
#else
/** @brief The extended type of this build: computed in software. */
using Extended = SoftExtended;
#endif

} // namespace quendal
