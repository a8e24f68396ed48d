#include "platform/runtime/Fpu.h"

#if defined(__i386__) || defined(__x86_64__)

namespace quendal {

namespace {

// Status and MXCSR bits: invalid (0x01), zero divide (0x04), overflow (0x08).
constexpr std::uint16_t ErrorFlags = 0x0D;
constexpr std::uint16_t AllExceptionFlags = 0x3F;
constexpr std::uint16_t AllExceptionsMasked = 0x3F;

void Load8087CW(std::uint16_t word) noexcept {
    asm volatile("fldcw %0" : : "m"(word));
}

std::uint16_t X87Status() noexcept {
    std::uint16_t status = 0;
    asm volatile("fnstsw %0" : "=m"(status));
    return status;
}

std::uint32_t Mxcsr() noexcept {
    std::uint32_t mxcsr = 0;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    return mxcsr;
}

void LoadMxcsr(std::uint32_t mxcsr) noexcept {
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

// fnclex costs far more than reading the status word, so clear only when needed.
void ClearX87FlagsIf(std::uint16_t flags) noexcept {
    if ((X87Status() & flags) != 0) {
        asm volatile("fnclex");
    }
}

void ClearSseFlagsIf(std::uint32_t flags) noexcept {
    const std::uint32_t mxcsr = Mxcsr();
    if ((mxcsr & flags) != 0) {
        LoadMxcsr(mxcsr & ~flags);
    }
}

} // namespace

std::uint16_t Get8087CW() noexcept {
    std::uint16_t word = 0;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void ClearFpuFlags() noexcept {
    ClearX87FlagsIf(ErrorFlags);
    ClearSseFlagsIf(ErrorFlags);
}

void ResetFpuState() noexcept {
    ClearX87FlagsIf(AllExceptionFlags);
    ClearSseFlagsIf(AllExceptionFlags);
    Load8087CW(ConventionControlWord);
}

void SetFpuConvention() noexcept {
    ResetFpuState();
}

bool FpuErrorFlagsPending() noexcept {
    return (X87Status() & ErrorFlags) != 0 || (Mxcsr() & ErrorFlags) != 0;
}

FpuQuietScope::FpuQuietScope() noexcept : savedControlWord_(Get8087CW()) {
    // Loading the control word is costly; under the convention it is already masked.
    if ((savedControlWord_ & AllExceptionsMasked) != AllExceptionsMasked) {
        Load8087CW(static_cast<std::uint16_t>(savedControlWord_ | AllExceptionsMasked));
    }
}

FpuQuietScope::~FpuQuietScope() {
    // Only x87 arithmetic runs inside the scope, so only its flags need clearing.
    ClearX87FlagsIf(ErrorFlags);
    if ((savedControlWord_ & AllExceptionsMasked) != AllExceptionsMasked) {
        Load8087CW(savedControlWord_);
    }
}

} // namespace quendal

#else

#include <cfenv>

namespace quendal {

namespace {

// WebAssembly has no floating-point flags at all, and its <fenv.h> names none: there every
// error is found by the explicit checks before the operation, as the software type does on
// every processor, and no flag is ever pending.
#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
constexpr int ErrorFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
#else
constexpr int ErrorFlags = 0;
#endif

} // namespace

std::uint16_t Get8087CW() noexcept {
    return ConventionControlWord;
}

void ClearFpuFlags() noexcept {
    std::feclearexcept(ErrorFlags);
}

void ResetFpuState() noexcept {
    std::feclearexcept(FE_ALL_EXCEPT);
}

void SetFpuConvention() noexcept {
    ResetFpuState();
}

bool FpuErrorFlagsPending() noexcept {
    return ErrorFlags != 0 && std::fetestexcept(ErrorFlags) != 0;
}

FpuQuietScope::FpuQuietScope() noexcept : savedControlWord_(ConventionControlWord) {}

FpuQuietScope::~FpuQuietScope() {
    ClearFpuFlags();
}

} // namespace quendal

#endif
