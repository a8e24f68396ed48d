#include "platform/runtime/Fpu.h"

#include <cfenv>

namespace quendal {

namespace {

void Load8087CW(std::uint16_t word) noexcept { asm volatile("fldcw %0" : : "m"(word)); }

} // namespace

std::uint16_t Get8087CW() noexcept {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void ClearFpuFlags() noexcept {
    // fnclex clears the x87 flags; feclearexcept also covers the SSE unit,
    // which does the integer-to-float conversions.
    asm volatile("fnclex");
    std::feclearexcept(FE_ALL_EXCEPT);
}

void ResetFpuState() noexcept {
    ClearFpuFlags();
    Load8087CW(ConventionControlWord);
}

FpuQuietScope::FpuQuietScope() noexcept : savedControlWord_(Get8087CW()) {
    constexpr std::uint16_t AllExceptionsMasked = 0x3F;
    Load8087CW(static_cast<std::uint16_t>(savedControlWord_ | AllExceptionsMasked));
}

FpuQuietScope::~FpuQuietScope() {
    ClearFpuFlags();
    Load8087CW(savedControlWord_);
}

void SetFpuConvention() noexcept { ResetFpuState(); }

bool FpuFlagsPending() noexcept {
    std::uint16_t status = 0;
    asm volatile("fnstsw %0" : "=m"(status));
    return (status & 0x3F) != 0 || std::fetestexcept(FE_ALL_EXCEPT) != 0;
}

} // namespace quendal
