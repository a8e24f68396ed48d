#include "measure/Tempo.h"

#include "measure/BeatText.h"
#include "platform/runtime/Fpu.h"

#include <cmath>

namespace quendal {

namespace {

// Halfway between the largest single-precision value and 2^128: from here on
// the narrowing would give an infinity (the halfway value rounds to even, up).
constexpr long double SingleOverflowThreshold = 0x1.FFFFFFp127L;

constexpr long double MillisecondsPerMinute = 60000.0L;
constexpr long double Hundred = 100.0L;

// Each math error resets the floating-point state to the convention
// before the error object is made.
float NarrowBeats(long double beats) {
    if (std::fabs(beats) >= SingleOverflowThreshold) {
        ResetFpuState();
        throw EOverflow(messages::Overflow);
    }
    return static_cast<float>(beats);
}

long double DivideBeatsByInterval(float beats, float interval) {
    if (interval == 0.0F) {
        ResetFpuState();
        if (beats == 0.0F) {
            throw EInvalidOp(messages::InvalidOp);
        }
        throw EZeroDivide(messages::ZeroDivide);
    }
    return static_cast<long double>(beats) / static_cast<long double>(interval);
}

} // namespace

std::optional<long double> ReadBeatText(std::u16string_view text, char16_t decimalSeparator) {
    const FpuQuietScope quiet;
    const auto lexeme = LexBeatText(text, decimalSeparator);
    if (!lexeme) {
        return std::nullopt;
    }
    return BeatLexemeValue(*lexeme);
}

long double TempoRate(long double beats, std::uint32_t elapsedMs) {
    const float b = NarrowBeats(beats);
    const float m = static_cast<float>(elapsedMs);
    long double r = DivideBeatsByInterval(b, m);
    // Two separate roundings: one multiplication by 6000000 would differ.
    r = r * MillisecondsPerMinute;
    r = r * Hundred;
    r = std::trunc(r);
    r = r / Hundred;
    return r;
}

std::u16string CalcRateText(std::u16string_view beatText, std::uint32_t elapsedMs,
                            const TFormatSettings& settings) {
    const std::optional<long double> beats = ReadBeatText(beatText, settings.DecimalSeparator);
    if (!beats) {
        throw EConvertError(FormatMessage(messages::InvalidFloat, beatText));
    }
    std::u16string text = RateText(TempoRate(*beats, elapsedMs), settings.DecimalSeparator);
    ClearFpuFlags();
    return text;
}

} // namespace quendal
