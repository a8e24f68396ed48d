#pragma once
// The x87 80-bit extended format computed in integers: 64-bit significand with
// explicit integer bit, 15-bit exponent, subnormals, round to nearest with ties
// to even. Every result is the one the x87 gives with all exceptions masked:
// overflow gives an infinity, underflow a subnormal or zero, an invalid
// operation the x87's default NaN, and a NaN operand the NaN the x87 passes
// on. It stands in for long double wherever that is another format, so every
// processor shows the same digits.

#include <compare>
#include <cstdint>

namespace quendal {

/** @brief An x87 extended value computed in software, bit for bit as the x87 computes it. */
class SoftExtended {
public:
    constexpr SoftExtended() = default;

    /** @brief The value with these x87 bits: significand and sign-and-exponent word. */
    static constexpr SoftExtended FromBits(std::uint64_t significand, std::uint16_t signExponent) {
        SoftExtended value;
        value.significand_ = significand;
        value.signExponent_ = signExponent;
        return value;
    }

    /** @brief An unsigned integer, exactly. */
    static SoftExtended FromUnsigned(std::uint64_t value);

    /** @brief A single-precision value, exactly. */
    static SoftExtended FromFloat(float value);

    /** @brief Narrowed to single precision, to nearest, ties to even. */
    float ToFloat() const;

    /** @brief The 64-bit significand, integer bit included. */
    constexpr std::uint64_t Significand() const { return significand_; }

    /** @brief The sign bit and the 15-bit biased exponent. */
    constexpr std::uint16_t SignExponent() const { return signExponent_; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a);
    friend bool operator==(SoftExtended a, SoftExtended b);
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;
};

/** @brief The integer part, toward zero, sign kept. */
SoftExtended Trunc(SoftExtended value);

/** @brief The magnitude. */
SoftExtended Abs(SoftExtended value);

/** @brief True for every value but the infinities and NaNs. */
bool IsFinite(SoftExtended value);

/** @brief True when the sign bit is set (negative values and negative zero). */
bool SignBit(SoftExtended value);

} // namespace quendal
