// The software extended type on every processor: results whose bits follow
// from the format's rules, and the portable 128-bit helpers against the
// compiler's own 128-bit integers.

#include "platform/runtime/SoftExtended.h"

#include "platform/runtime/BitCast.h"
#include "platform/runtime/WideInteger.h"

#include <cfloat>
#include <gtest/gtest.h>
#include <random>

namespace quendal {
namespace {

// Checks the software extended type by exact results, and the portable 128-bit multiply and divide
// by comparison over random operands. Operands are built from raw bits or from integers, combined
// while the table of known results is initialised, and compared when its test runs. Narrowing to
// single and the ordering operators have tests of their own, which reuse the same extreme values.
constexpr std::uint64_t Top = std::uint64_t{1} << 63;

// Takes the sign and exponent word first, the reverse of FromBits. The exponent is biased by
// 16383, so 0x3FFF with Top is 1.0 and 0x3FFE with Top is 0.5.
SoftExtended Bits(std::uint16_t signExponent, std::uint64_t significand) {
    return SoftExtended::FromBits(significand, signExponent);
}

SoftExtended Integer(std::uint64_t value) {
    return SoftExtended::FromUnsigned(value);
}

struct Known {
    const char* what;
    SoftExtended result;
    std::uint16_t signExponent;
    std::uint64_t significand;
};

// This and the next constant must stay above the table: its entries compute with them, and objects
// in one file are initialised in the order they are defined.
const SoftExtended smallestSubnormal = Bits(0x0000, 1);
const SoftExtended largest = Bits(0x7FFE, ~std::uint64_t{0});

const Known known[] = {
    {"1 / 3 rounds up", Integer(1) / Integer(3), 0x3FFD, 0xAAAAAAAAAAAAAAABULL},
    {"2 / 3 rounds up", Integer(2) / Integer(3), 0x3FFE, 0xAAAAAAAAAAAAAAABULL},
    {"8 / 4000", Integer(8) / Integer(4000), 0x3FF6, 0x83126E978D4FDF3BULL},
    {"half the smallest subnormal ties to zero", smallestSubnormal* Bits(0x3FFE, Top), 0, 0},
    {"1.5 smallest subnormals tie to 2", smallestSubnormal* Bits(0x3FFF, Top | Top >> 1), 0, 2},
    {"the largest value doubled overflows", largest* Integer(2), 0x7FFF, Top},
    {"the largest value plus its last place overflows", largest + Bits(0x7FBF, Top), 0x7FFF, Top},
    {"x - x is +0", Integer(7) - Integer(7), 0x0000, 0},
    {"-0 + -0 is -0", -Integer(0) + -Integer(0), 0x8000, 0},
    {"0 / 0 is the default NaN", Integer(0) / Integer(0), 0xFFFF, 0xC000000000000000ULL},
    {"2^64 - 1 is exact", Integer(~std::uint64_t{0}), 0x403E, ~std::uint64_t{0}},
    {"subnormal sum reaches the normal range", Bits(0, Top - 1) + smallestSubnormal, 0x0001, Top},
    {"-2.5 truncates to -2", Trunc(-(Integer(5) / Integer(2))), 0xC000, Top},
    {"-0.4 truncates to -0", Trunc(-(Integer(2) / Integer(5))), 0x8000, 0},
    {"the smallest single subnormal widens exactly", SoftExtended::FromFloat(FLT_TRUE_MIN), 0x3F6A,
     Top},
};

TEST(SoftExtended, KnownResults) {
    for (const Known& k : known) {
        SCOPED_TRACE(k.what);
        // The two fields are compared instead of the values, since == takes -0 for +0 and is false
        // for a NaN even against itself.
        EXPECT_EQ(k.result.SignExponent(), k.signExponent);
        EXPECT_EQ(k.result.Significand(), k.significand);
    }
}

TEST(SoftExtended, NarrowingRoundsToNearestEvenWithOverflowAtTheHalfway) {
    // 2^128 - 2^103 is halfway between the largest single and 2^128.
    const SoftExtended halfway = Bits(0x407E, 0xFFFFFF8000000000ULL);
    // One last place under the halfway: the 40 bits a single drops are 0x7FFFFFFFFF instead of
    // 0x8000000000, so it rounds down to FLT_MAX. The tie itself goes to infinity because FLT_MAX
    // has an odd significand.
    const SoftExtended below = Bits(0x407E, 0xFFFFFF7FFFFFFFFFULL);
    EXPECT_EQ(BitCast<std::uint32_t>(halfway.ToFloat()), 0x7F800000U);
    EXPECT_EQ(below.ToFloat(), FLT_MAX);
    EXPECT_EQ((-below).ToFloat(), -FLT_MAX);
    // 16777217 lies halfway between two singles: it goes to the even one.
    EXPECT_EQ(Integer(16777217).ToFloat(), 16777216.0F);
    // Halfway between 16777218 and 16777220, and here the even neighbour is the upper one, so a
    // tie that simply rounded down would fail.
    EXPECT_EQ(Integer(16777219).ToFloat(), 16777220.0F);
    // 1e-45 as an extended value narrows to the smallest subnormal, 1e-50 to zero.
    EXPECT_EQ((Integer(1) / Integer(10)).ToFloat(), 0.1F);
    EXPECT_EQ(SoftExtended::FromFloat(FLT_TRUE_MIN).ToFloat(), FLT_TRUE_MIN);
    EXPECT_EQ((SoftExtended::FromFloat(FLT_TRUE_MIN) / Integer(2)).ToFloat(), 0.0F);
    // The factor is just above 0.75, which puts the product past half of the smallest subnormal,
    // so it rounds up; the exact half above ties to zero.
    EXPECT_EQ(
        (SoftExtended::FromFloat(FLT_TRUE_MIN) * Bits(0x3FFE, 0xC000000000000001ULL)).ToFloat(),
        FLT_TRUE_MIN);
}

TEST(SoftExtended, ComparesLikeNumbers) {
    EXPECT_TRUE(Integer(0) == -Integer(0));
    EXPECT_TRUE(-Integer(3) < Integer(2));
    EXPECT_TRUE(smallestSubnormal < Bits(0x0001, Top));
    EXPECT_TRUE(-largest < -Integer(1));
    const SoftExtended nan = Integer(0) / Integer(0);
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < Integer(1));
}

#ifdef __SIZEOF_INT128__
TEST(WideInteger, PortableFormsMatchTheCompilersIntegers) {
    std::mt19937_64 random(9);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        const wide::U128 product = wide::MultiplyPortable(a, b);
        const wide::U128 builtin = wide::Multiply(a, b);
        ASSERT_EQ(product.high, builtin.high);
        ASSERT_EQ(product.low, builtin.low);
        // Setting the top bit keeps the divisor nonzero, and a high word below the divisor keeps
        // the quotient within 64 bits.
        const std::uint64_t divisor = random() | Top;
        const std::uint64_t high = random() % divisor;
        const std::uint64_t low = i % 7 == 0 ? 0 : random();
        const wide::QuotientRemainder portable = wide::DividePortable(high, low, divisor);
        const wide::QuotientRemainder exact = wide::Divide(high, low, divisor);
        ASSERT_EQ(portable.quotient, exact.quotient);
        ASSERT_EQ(portable.remainder, exact.remainder);
    }
}
#endif

} // namespace
} // namespace quendal
