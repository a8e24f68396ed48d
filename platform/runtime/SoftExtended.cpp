/*
 * Computes sums, products, quotients, comparisons and conversions of 80-bit extended values with
 * integer operations alone. An arithmetic operator first settles NaNs, infinities and zeros,
 * because Unpack needs a finite non-zero operand. The unpacked significands are then combined into
 * a 128-bit result with its top bit set, and bits that do not fit are folded into the lowest one.
 * RoundAndPack rounds that result once and builds the stored bits, so no step before it may round.
 * Narrowing to single precision rounds separately, through ShiftRightRounded, and no state is
 * shared between calls.
 */
#include "platform/runtime/SoftExtended.h"

#include "platform/runtime/BitCast.h"
#include "platform/runtime/WideInteger.h"

#include <bit>
#include <utility>

namespace quendal {

namespace {

constexpr int ExponentBias = 16383;
constexpr int MaxBiasedExponent = 0x7FFF; // infinities and NaNs
constexpr std::uint16_t SignBitMask = 0x8000;
// The format stores its leading 1 explicitly, so this bit is set in normal values and clear in
// subnormals.
constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t QuietBit = std::uint64_t{1} << 62;
constexpr std::uint64_t AllOnes = ~std::uint64_t{0};

/** A finite non-zero value as sign, significand with its top bit set, and the
 *  unbiased exponent of that top bit. */
struct Unpacked {
    bool negative = false;
    int exponent = 0;
    // The value is significand * 2^(exponent - 63); 1.0 is held as 2^63 with exponent 0.
    std::uint64_t significand = 0;
};

int BiasedExponent(SoftExtended value) {
    return value.SignExponent() & MaxBiasedExponent;
}

bool IsNaN(SoftExtended value) {
    // The left shift drops the integer bit, so only the 63 bits below it tell a NaN from an
    // infinity.
    return BiasedExponent(value) == MaxBiasedExponent && (value.Significand() << 1) != 0;
}

bool IsInfinity(SoftExtended value) {
    return BiasedExponent(value) == MaxBiasedExponent && (value.Significand() << 1) == 0;
}

bool IsZero(SoftExtended value) {
    return value.Significand() == 0 && BiasedExponent(value) != MaxBiasedExponent;
}

std::uint16_t SignWord(bool negative) {
    return negative ? SignBitMask : std::uint16_t{0};
}

SoftExtended Zero(bool negative) {
    return SoftExtended::FromBits(0, SignWord(negative));
}

SoftExtended Infinity(bool negative) {
    return SoftExtended::FromBits(IntegerBit, SignWord(negative) | MaxBiasedExponent);
}

// What the x87 gives for an invalid operation with the exception masked.
SoftExtended DefaultNaN() {
    return SoftExtended::FromBits(IntegerBit | QuietBit, SignBitMask | MaxBiasedExponent);
}

SoftExtended Quieted(SoftExtended nan) {
    return SoftExtended::FromBits(nan.Significand() | QuietBit, nan.SignExponent());
}

bool IsQuiet(SoftExtended nan) {
    return (nan.Significand() & QuietBit) != 0;
}

// The NaN that the x87 passes on, quieted: a quiet one before a signalling
// one, otherwise the one with the larger significand.
SoftExtended PropagatedNaN(SoftExtended a, SoftExtended b) {
    // At least one operand must be a NaN; if only one is, it wins whatever the other holds.
    if (!IsNaN(a) || !IsNaN(b)) {
        return Quieted(IsNaN(a) ? a : b);
    }
    if (IsQuiet(a) != IsQuiet(b)) {
        return IsQuiet(a) ? a : b;
    }
    // With equal significands the positive NaN is chosen, so the result does not depend on operand
    // order.
    if (a.Significand() == b.Significand()) {
        return Quieted(SignBit(a) ? b : a);
    }
    return Quieted(a.Significand() > b.Significand() ? a : b);
}

// Subnormals are brought to the same form as normal values.
Unpacked Unpack(SoftExtended value) {
    // Zero must be excluded by the caller: its leading-zero count is 64, and shifting by that is
    // undefined. A biased exponent of 0 has the same scale as 1, so the smallest subnormal,
    // significand 1, gets shift 63 and exponent 1 - 16383 - 63 = -16445.
    const int biased = BiasedExponent(value);
    const int shift = std::countl_zero(value.Significand());
    return {SignBit(value), (biased == 0 ? 1 : biased) - ExponentBias - shift,
            value.Significand() << shift};
}

// (high:low) >> count, with every bit shifted out kept as a 1 in the lowest bit.
wide::U128 ShiftRightSticky(wide::U128 value, int count) {
    // Counts of 0 and 64 are treated apart, since the general formulas would then shift a 64-bit
    // word by 64, which is undefined.
    if (count == 0) {
        return value;
    }
    if (count >= 128) {
        return {0, (value.high | value.low) != 0 ? 1U : 0U};
    }
    if (count >= 64) {
        const std::uint64_t lost =
            count == 64 ? value.low : value.low | (value.high << (128 - count));
        return {0, (count == 64 ? value.high : value.high >> (count - 64)) | (lost != 0 ? 1U : 0U)};
    }
    const std::uint64_t lost = value.low << (64 - count);
    return {value.high >> count,
            (value.low >> count) | (value.high << (64 - count)) | (lost != 0 ? 1U : 0U)};
}

// Rounds (high + low / 2^64) * 2^(exponent - 63), high with its top bit set and
// low holding the further bits (its lowest bit set when anything lies below),
// to the format: one rounding, to nearest, ties to even.
SoftExtended RoundAndPack(bool negative, int exponent, wide::U128 bits) {
    int biased = exponent + ExponentBias;
    if (biased >= MaxBiasedExponent) {
        return Infinity(negative);
    }
    // Below the normal range the bits move right until the exponent fits the subnormal scale:
    // biased 0 shifts by 1, biased -3 by 4. This comes before rounding, so a subnormal is rounded
    // only once, at its final precision.
    if (biased <= 0) {
        bits = ShiftRightSticky(bits, 1 - biased);
        biased = 0;
    }
    // The top bit of the low half is worth half a unit of the last place. With nothing below it
    // the value is a tie, and the odd test then rounds to the even neighbour.
    const bool roundBit = (bits.low & IntegerBit) != 0;
    const bool sticky = (bits.low & ~IntegerBit) != 0;
    std::uint64_t significand = bits.high;
    if (roundBit && (sticky || (significand & 1) != 0)) {
        ++significand;
        // Rounding up an all-ones significand wraps to 0; the true value is 2^64, which is the
        // integer bit with the exponent one higher.
        if (significand == 0) {
            significand = IntegerBit;
            ++biased;
        }
    }
    if (biased == 0 && (significand & IntegerBit) != 0) {
        biased = 1; // a subnormal rounded up to the smallest normal
    }
    // Tested again because the carry from rounding can lift the largest finite exponent into the
    // infinity range.
    if (biased >= MaxBiasedExponent) {
        return Infinity(negative);
    }
    return SoftExtended::FromBits(significand,
                                  static_cast<std::uint16_t>(SignWord(negative) | biased));
}

// Sum of the magnitudes of two values, the larger one first.
SoftExtended AddMagnitudes(const Unpacked& larger, const Unpacked& smaller) {
    const wide::U128 aligned =
        ShiftRightSticky({smaller.significand, 0}, larger.exponent - smaller.exponent);
    // The larger value has no low half, so adding the low halves cannot carry. For 1 + 1 the high
    // half wraps to 0, and the branch below turns it into 2^63 with exponent 1, which is 2.
    wide::U128 sum{larger.significand + aligned.high, aligned.low};
    int exponent = larger.exponent;
    if (sum.high < larger.significand) {
        // Carry out of the top bit: one place to the right, the carry on top.
        sum = ShiftRightSticky(sum, 1);
        sum.high |= IntegerBit;
        ++exponent;
    }
    return RoundAndPack(larger.negative, exponent, sum);
}

// Difference of the magnitudes, the larger one first; an exact zero is +0.
SoftExtended SubtractMagnitudes(const Unpacked& larger, const Unpacked& smaller) {
    const wide::U128 aligned =
        ShiftRightSticky({smaller.significand, 0}, larger.exponent - smaller.exponent);
    // The larger value's low half is 0, so any non-zero low half in the smaller one borrows from
    // the high half.
    const std::uint64_t borrow = aligned.low != 0 ? 1 : 0;
    wide::U128 difference{larger.significand - aligned.high - borrow, 0 - aligned.low};
    if (difference.high == 0 && difference.low == 0) {
        return Zero(false);
    }
    // Cancellation can clear leading bits, even the whole high half: 1 - (1 - 2^-64) leaves only
    // the low word 2^63, so shift is 64 and the exponent -64. Alignment loses bits only beyond 64
    // places, and then this shift is at most 1, so the sticky bit stays below the rounding
    // position.
    const int shift = difference.high != 0 ? std::countl_zero(difference.high)
                                           : 64 + std::countl_zero(difference.low);
    if (shift >= 64) {
        difference = {difference.low << (shift - 64), 0};
    } else if (shift > 0) {
        difference = {(difference.high << shift) | (difference.low >> (64 - shift)),
                      difference.low << shift};
    }
    return RoundAndPack(larger.negative, larger.exponent - shift, difference);
}

// Comparing exponents first is valid only because both significands have their top bit set.
bool MagnitudeBelow(const Unpacked& a, const Unpacked& b) {
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

SoftExtended Add(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) {
        return PropagatedNaN(a, b);
    }
    if (IsInfinity(a) || IsInfinity(b)) {
        // Infinities of opposite sign have no defined sum; otherwise an infinite operand is the
        // result.
        if (IsInfinity(a) && IsInfinity(b) && SignBit(a) != SignBit(b)) {
            return DefaultNaN();
        }
        return IsInfinity(a) ? a : b;
    }
    if (IsZero(a) && IsZero(b)) {
        // Two zeros give -0 only when both are negative.
        return Zero(SignBit(a) && SignBit(b));
    }
    if (IsZero(a) || IsZero(b)) {
        return IsZero(a) ? b : a;
    }
    Unpacked x = Unpack(a);
    Unpacked y = Unpack(b);
    // Ordering by magnitude keeps the alignment shift non-negative, keeps the difference from
    // going below zero, and gives the result the sign of the larger operand.
    if (MagnitudeBelow(x, y)) {
        std::swap(x, y);
    }
    return x.negative == y.negative ? AddMagnitudes(x, y) : SubtractMagnitudes(x, y);
}

// Mantissa bits of single precision below its hidden bit, and its limits.
constexpr int SingleFractionBits = 23;
constexpr int SingleBias = 127;
constexpr int SingleMinExponent = -126;
constexpr std::uint32_t SingleSignBit = 0x80000000U;
constexpr std::uint32_t SingleInfinity = 0x7F800000U;

// significand >> count rounded to nearest, ties to even.
std::uint64_t ShiftRightRounded(std::uint64_t significand, int count) {
    // Here count is at least 1. Beyond 64 the value is less than half a unit, so it rounds to 0;
    // at exactly 64 it can still round up to 1.
    if (count > 64) {
        return 0;
    }
    const std::uint64_t kept = count == 64 ? 0 : significand >> count;
    const std::uint64_t half = std::uint64_t{1} << (count - 1);
    const std::uint64_t rest = count == 64 ? significand : significand & ((half << 1) - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) {
        return kept + 1;
    }
    return kept;
}

} // namespace

SoftExtended SoftExtended::FromUnsigned(std::uint64_t value) {
    if (value == 0) {
        return Zero(false);
    }
    const int shift = std::countl_zero(value);
    // No rounding is needed, as 64 bits hold any argument. For 10 the shift is 60, giving a biased
    // exponent of 16383 + 3.
    return FromBits(value << shift, static_cast<std::uint16_t>(ExponentBias + 63 - shift));
}

SoftExtended SoftExtended::FromFloat(float value) {
    const auto bits = BitCast<std::uint32_t>(value);
    const bool negative = (bits & SingleSignBit) != 0;
    const auto biased = static_cast<int>((bits >> SingleFractionBits) & 0xFF);
    const std::uint64_t fraction = bits & ((1U << SingleFractionBits) - 1);
    if (biased == 0xFF) {
        return fraction == 0
                   ? Infinity(negative)
                   : FromBits(IntegerBit | QuietBit | fraction << 40,
                              static_cast<std::uint16_t>(SignWord(negative) | MaxBiasedExponent));
    }
    if (biased == 0 && fraction == 0) {
        return Zero(negative);
    }
    // A subnormal is fraction * 2^-149; a normal value has the hidden bit.
    const std::uint64_t significand = biased == 0 ? fraction : fraction | 1U << SingleFractionBits;
    // For 1.0f this is -23 and shift is 40, so the stored exponent is -23 + 63 - 40 + 16383 =
    // 16383. Single subnormals become normal values here, since the extended exponent range is
    // much wider.
    const int exponentOfLowBit = (biased == 0 ? 1 : biased) - SingleBias - SingleFractionBits;
    const int shift = std::countl_zero(significand);
    return FromBits(significand << shift,
                    static_cast<std::uint16_t>(SignWord(negative) |
                                               (exponentOfLowBit + 63 - shift + ExponentBias)));
}

float SoftExtended::ToFloat() const {
    const std::uint32_t sign = SignBit(*this) ? SingleSignBit : 0;
    if (IsNaN(*this)) {
        // The quiet bit is forced and the 22 payload bits below it are kept; the lower 40 bits are
        // dropped.
        return BitCast<float>(sign | SingleInfinity | 1U << 22 |
                              static_cast<std::uint32_t>((significand_ >> 40) & 0x3FFFFF));
    }
    if (IsInfinity(*this) || IsZero(*this)) {
        return BitCast<float>(sign | (IsInfinity(*this) ? SingleInfinity : 0));
    }
    const Unpacked value = Unpack(*this);
    if (value.exponent > SingleBias) {
        return BitCast<float>(sign | SingleInfinity);
    }
    // The kept significand is added onto the exponent field, so a carry out of
    // rounding, or a subnormal reaching the normal range, moves the exponent.
    const bool subnormal = value.exponent < SingleMinExponent;
    // A normal value drops 40 bits to leave 24; a subnormal drops one more for each power of two
    // below -126. At exponent -150 the count is 64, where an exact tie gives 0 and anything more
    // gives the smallest subnormal.
    const int shift =
        63 - SingleFractionBits + (subnormal ? SingleMinExponent - value.exponent : 0);
    const std::uint64_t kept = ShiftRightRounded(value.significand, shift);
    const std::uint64_t exponentField =
        subnormal
            ? 0
            : static_cast<std::uint64_t>(value.exponent + SingleBias - 1) << SingleFractionBits;
    const std::uint64_t magnitude = exponentField + kept;
    return BitCast<float>(sign | static_cast<std::uint32_t>(
                                     magnitude >= SingleInfinity ? SingleInfinity : magnitude));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return Add(a, b);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
    // A NaN is not negated, because its sign must reach the result unchanged.
    return IsNaN(b) ? Add(a, b) : Add(a, -b);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) {
        return PropagatedNaN(a, b);
    }
    const bool negative = SignBit(a) != SignBit(b);
    if (IsInfinity(a) || IsInfinity(b)) {
        // Infinity times zero is invalid; infinity times anything else keeps the combined sign.
        return IsZero(a) || IsZero(b) ? DefaultNaN() : Infinity(negative);
    }
    if (IsZero(a) || IsZero(b)) {
        return Zero(negative);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    wide::U128 product = wide::Multiply(x.significand, y.significand);
    // The product of two normalized significands has its top bit at position 127 or 126. The
    // exponent assumes 127; for 1 * 1 the product is 2^126, so it moves up one place and the
    // exponent returns to 0.
    int exponent = x.exponent + y.exponent + 1;
    if ((product.high & IntegerBit) == 0) {
        product = {(product.high << 1) | (product.low >> 63), product.low << 1};
        --exponent;
    }
    return RoundAndPack(negative, exponent, product);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) {
        return PropagatedNaN(a, b);
    }
    const bool negative = SignBit(a) != SignBit(b);
    if (IsInfinity(a)) {
        return IsInfinity(b) ? DefaultNaN() : Infinity(negative);
    }
    if (IsInfinity(b)) {
        return Zero(negative);
    }
    if (IsZero(b)) {
        // Only 0/0 is invalid here; another finite value over zero gives a signed infinity.
        return IsZero(a) ? DefaultNaN() : Infinity(negative);
    }
    if (IsZero(a)) {
        return Zero(negative);
    }
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    // The quotient of the significands lies in (1/2, 2). One division gives
    // its integer bit and 64 further bits; the remainder gives the rest: the
    // next bit (twice the remainder against the divisor) and whether anything
    // lies below it.
    const bool atLeastOne = x.significand >= y.significand;
    // The dividend's high word must be below the divisor for the quotient to fit 64 bits.
    // Subtracting once ensures it, since x is less than twice y; the 1 taken out returns as the
    // integer bit. For 3/2, q is 2^63 and the high half becomes 0xC000000000000000, which is 1.5.
    const std::uint64_t first = atLeastOne ? x.significand - y.significand : x.significand;
    const wide::QuotientRemainder q = wide::Divide(first, 0, y.significand);
    if (atLeastOne) {
        const std::uint64_t sticky = q.remainder != 0 ? 1 : 0;
        return RoundAndPack(negative, x.exponent - y.exponent,
                            {IntegerBit | (q.quotient >> 1), (q.quotient << 63) | sticky});
    }
    // Comparing with the divisor minus the remainder avoids doubling the remainder, which could
    // overflow. For 1/3 the quotient is 0xAAAAAAAAAAAAAAAA with both bits set, so it rounds up to
    // end in AB.
    const bool nextBit = q.remainder >= y.significand - q.remainder;
    const bool below = nextBit ? q.remainder != y.significand - q.remainder : q.remainder != 0;
    return RoundAndPack(negative, x.exponent - y.exponent - 1,
                        {q.quotient, (nextBit ? IntegerBit : 0) | (below ? 1U : 0U)});
}

SoftExtended operator-(SoftExtended a) {
    return SoftExtended::FromBits(a.Significand(),
                                  static_cast<std::uint16_t>(a.SignExponent() ^ SignBitMask));
}

bool operator==(SoftExtended a, SoftExtended b) {
    // A NaN is unordered, so it equals nothing, not even itself, while +0 equals -0.
    return (a <=> b) == std::partial_ordering::equivalent;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (IsNaN(a) || IsNaN(b)) {
        return std::partial_ordering::unordered;
    }
    if (IsZero(a) && IsZero(b)) {
        return std::partial_ordering::equivalent;
    }
    // Within one sign, the biased exponent and then the significand order the
    // magnitudes; subnormals have exponent 0 and no integer bit.
    const auto magnitude = [](SoftExtended v) {
        return wide::U128{static_cast<std::uint64_t>(BiasedExponent(v)), v.Significand()};
    };
    const auto below = [](wide::U128 x, wide::U128 y) {
        return x.high != y.high ? x.high < y.high : x.low < y.low;
    };
    // A zero counts as non-negative whatever its sign bit, so -0 compares above negative values
    // and below positive ones.
    const bool negativeA = SignBit(a) && !IsZero(a);
    const bool negativeB = SignBit(b) && !IsZero(b);
    if (negativeA != negativeB) {
        return negativeA ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    const wide::U128 x = magnitude(a);
    const wide::U128 y = magnitude(b);
    if (x.high == y.high && x.low == y.low) {
        return std::partial_ordering::equivalent;
    }
    // Among negative values the larger magnitude is the smaller number: for -2 and -1, below is
    // false and negativeA true, so -2 is less.
    const bool smaller = below(x, y) != negativeA;
    return smaller ? std::partial_ordering::less : std::partial_ordering::greater;
}

SoftExtended Trunc(SoftExtended value) {
    if (IsNaN(value)) {
        return Quieted(value);
    }
    if (IsInfinity(value) || IsZero(value)) {
        return value;
    }
    const int exponent = BiasedExponent(value) - ExponentBias;
    // From exponent 63 on, the lowest significand bit is worth at least 1, so there is no fraction
    // to remove.
    if (exponent >= 63) {
        return value;
    }
    if (exponent < 0) {
        return Zero(SignBit(value));
    }
    // The integer part takes the top exponent + 1 bits. For 2.5 the exponent is 1, two bits stay,
    // and the result is 2. The top bit survives, so no renormalizing is needed.
    const std::uint64_t fractionMask = AllOnes >> (exponent + 1);
    return SoftExtended::FromBits(value.Significand() & ~fractionMask, value.SignExponent());
}

SoftExtended Abs(SoftExtended value) {
    return SoftExtended::FromBits(value.Significand(),
                                  static_cast<std::uint16_t>(value.SignExponent() & ~SignBitMask));
}

bool IsFinite(SoftExtended value) {
    return BiasedExponent(value) != MaxBiasedExponent;
}

bool SignBit(SoftExtended value) {
    return (value.SignExponent() & SignBitMask) != 0;
}

} // namespace quendal
