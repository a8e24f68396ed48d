/*
 * Turns a typed beat count and a span of milliseconds into a rate text. CalcRateTextIn runs the
 * stages in order: the text is lexed and converted, TempoRateIn takes the value through the
 * arithmetic, and the result's bits are written out as digits. The templates do the work in a
 * chosen arithmetic, while the functions without a type forward to them with the build's Extended.
 * Failures in the arithmetic leave as exceptions, after the floating-point state has been reset.
 */
#include "measure/Tempo.h"

#include "measure/BeatText.h"
#include "measure/RateText.h"
#include "platform/runtime/Fpu.h"
#include "platform/runtime/Messages.h"

#include <type_traits>

namespace quendal {

namespace {

// Halfway between the largest single-precision value and 2^128: from here on
// the narrowing would give an infinity (the halfway value rounds to even, up).
constexpr ExtendedBits SingleOverflowThreshold{0xFFFFFF8000000000, 0x407E};

constexpr std::uint64_t MillisecondsPerMinute = 60000;
constexpr std::uint64_t Hundred = 100;

/** Stands in for FpuQuietScope where no x87 state is involved. */
struct NoFpuScope {};

// Each math error resets the floating-point state to the convention
// before the error object is made.
template <class T> float NarrowBeats(T beats) {
    using Traits = ExtendedTraits<T>;
    // Tested before the narrowing, so an infinity is never produced. The magnitude covers both
    // signs, and the threshold itself already counts as overflow.
    if (Traits::Magnitude(beats) >= Traits::FromBits(SingleOverflowThreshold)) {
        ResetFpuState();
        throw EOverflow(MessageText(MessageId::Overflow));
    }
    return Traits::ToFloat(beats);
}

template <class T> T DivideBeatsByInterval(float beats, float interval) {
    using Traits = ExtendedTraits<T>;
    // Zero over zero is an invalid operation, any other value over zero a zero divide. Beats
    // arrive here already narrowed, so a tiny non-zero count that became 0 in single precision
    // counts as zero.
    if (interval == 0.0F) {
        ResetFpuState();
        if (beats == 0.0F) {
            throw EInvalidOp(MessageText(MessageId::InvalidOp));
        }
        throw EZeroDivide(MessageText(MessageId::ZeroDivide));
    }
    return Traits::FromFloat(beats) / Traits::FromFloat(interval);
}

} // namespace

template <class T>
std::optional<T> ReadBeatTextIn(std::u16string_view text, char16_t decimalSeparator) {
    // Only the x87 has flags and a control word to guard.
    const std::conditional_t<ExtendedTraits<T>::Hardware, FpuQuietScope, NoFpuScope> quiet;
    static_cast<void>(quiet);
    const auto lexeme = LexBeatText(text, decimalSeparator);
    if (!lexeme) {
        return std::nullopt;
    }
    // Empty as well when the number reaches the extended limit, so CalcRateTextIn reports that as
    // a conversion error; a number that fits here but not in single precision gives EOverflow
    // later.
    return BeatLexemeValue<T>(*lexeme);
}

template <class T> T TempoRateIn(T beats, std::uint32_t elapsedMs) {
    using Traits = ExtendedTraits<T>;
    const float b = NarrowBeats(beats);
    // Single precision holds 24 significant bits, so long spans lose units: 16777217 ms becomes
    // 16777216.
    const float m = RoundedToSingle(static_cast<float>(elapsedMs));
    T r = DivideBeatsByInterval<T>(b, m);
    // Two separate roundings: one multiplication by 6000000 would differ.
    r = r * Traits::FromUnsigned(MillisecondsPerMinute);
    r = r * Traits::FromUnsigned(Hundred);
    // Cuts to whole hundredths: 10 beats in 7000 ms give 8571.42..., then 8571, and the division
    // below makes 85.71.
    r = Traits::Truncated(r);
    r = r / Traits::FromUnsigned(Hundred);
    return r;
}

template <class T>
std::u16string CalcRateTextIn(std::u16string_view beatText, std::uint32_t elapsedMs,
                              const TFormatSettings& settings) {
    using Traits = ExtendedTraits<T>;
    const std::optional<T> beats = ReadBeatTextIn<T>(beatText, settings.DecimalSeparator);
    if (!beats) {
        throw EConvertError(FormatMessage(MessageText(MessageId::InvalidFloat), beatText));
    }
    std::u16string text =
        RateTextOfBits(Traits::Bits(TempoRateIn(*beats, elapsedMs)), settings.DecimalSeparator);
    // Reached only on success; the throwing paths in the arithmetic reset the state themselves.
    if constexpr (Traits::Hardware) {
        ClearFpuFlags();
    }
    return text;
}

// The template bodies are visible only in this file, so a further arithmetic needs its own
// instantiations here.
template std::optional<SoftExtended> ReadBeatTextIn(std::u16string_view, char16_t);
template SoftExtended TempoRateIn(SoftExtended, std::uint32_t);
template std::u16string CalcRateTextIn<SoftExtended>(std::u16string_view, std::uint32_t,
                                                     const TFormatSettings&);
#if QUENDAL_X87_LONG_DOUBLE
template std::optional<long double> ReadBeatTextIn(std::u16string_view, char16_t);
template long double TempoRateIn(long double, std::uint32_t);
template std::u16string CalcRateTextIn<long double>(std::u16string_view, std::uint32_t,
                                                    const TFormatSettings&);
#endif

std::optional<Extended> ReadBeatText(std::u16string_view text, char16_t decimalSeparator) {
    return ReadBeatTextIn<Extended>(text, decimalSeparator);
}

std::u16string RateText(Extended rate, char16_t decimalSeparator) {
    return RateTextOfBits(ExtendedTraits<Extended>::Bits(rate), decimalSeparator);
}

Extended TempoRate(Extended beats, std::uint32_t elapsedMs) {
    return TempoRateIn(beats, elapsedMs);
}

std::u16string CalcRateText(std::u16string_view beatText, std::uint32_t elapsedMs,
                            const TFormatSettings& settings) {
    return CalcRateTextIn<Extended>(beatText, elapsedMs, settings);
}

} // namespace quendal
