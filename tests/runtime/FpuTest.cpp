#include "platform/runtime/Fpu.h"

#include <cfenv>
#include <gtest/gtest.h>
#include <limits>

namespace quendal {
namespace {

#if defined(__i386__) || defined(__x86_64__)

void LoadControlWord(std::uint16_t word) {
    asm volatile("fldcw %0" : : "m"(word));
}

void RaiseX87Overflow() {
    volatile long double big = std::numeric_limits<long double>::max();
    volatile long double result = big * big;
    (void)result;
}

void RaiseSseInvalid() {
    volatile double zero = 0.0;
    volatile double result = zero / zero;
    (void)result;
}

TEST(Fpu, ConventionIsExtendedNearestAllMasked) {
    LoadControlWord(0x027F); // double precision
    SetFpuConvention();
    EXPECT_EQ(Get8087CW(), ConventionControlWord);
    volatile long double third = 1.0L / 3.0L;
    EXPECT_NE(static_cast<double>(third), third); // 64-bit significand in effect
}

TEST(Fpu, ErrorFlagsAreFoundAndCleared) {
    SetFpuConvention();
    RaiseX87Overflow();
    EXPECT_TRUE(FpuErrorFlagsPending());
    ClearFpuFlags();
    EXPECT_FALSE(FpuErrorFlagsPending());
    RaiseSseInvalid();
    EXPECT_TRUE(FpuErrorFlagsPending());
    ResetFpuState();
    EXPECT_FALSE(FpuErrorFlagsPending());
    EXPECT_EQ(Get8087CW(), ConventionControlWord);
}

TEST(Fpu, QuietScopeRestoresTheControlWordAndClearsErrors) {
    constexpr std::uint16_t towardZeroMasked = 0x0F7F;
    LoadControlWord(towardZeroMasked);
    {
        const FpuQuietScope quiet;
        RaiseX87Overflow();
    }
    EXPECT_FALSE(FpuErrorFlagsPending());
    EXPECT_EQ(Get8087CW(), towardZeroMasked);
    SetFpuConvention();
}

#elif defined(FE_OVERFLOW)

// Without an x87 only the C library's flags exist; they are found and cleared.
TEST(Fpu, ErrorFlagsAreFoundAndCleared) {
    SetFpuConvention();
    volatile double big = std::numeric_limits<double>::max();
    volatile double result = big * big;
    static_cast<void>(result);
    EXPECT_TRUE(FpuErrorFlagsPending());
    ClearFpuFlags();
    EXPECT_FALSE(FpuErrorFlagsPending());
    EXPECT_EQ(Get8087CW(), ConventionControlWord);
}

#else

// WebAssembly keeps no flags: an overflow leaves none pending, and the convention's word is
// reported, so the callers' explicit checks are the only way an error is found.
TEST(Fpu, NoFlagsArePendingWithoutFloatingPointFlags) {
    SetFpuConvention();
    volatile double big = std::numeric_limits<double>::max();
    volatile double result = big * big;
    EXPECT_EQ(result, std::numeric_limits<double>::infinity());
    EXPECT_FALSE(FpuErrorFlagsPending());
    ClearFpuFlags();
    EXPECT_FALSE(FpuErrorFlagsPending());
    EXPECT_EQ(Get8087CW(), ConventionControlWord);
}

#endif

} // namespace
} // namespace quendal
