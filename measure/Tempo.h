#pragma once
// The tempo calculation: the beat text and the elapsed milliseconds become a
// rate in beats per minute, truncated to hundredths, through a fixed chain of
// single- and extended-precision steps. The functions without a type use the
// build's extended type; the ...In templates run the chain in a chosen
// arithmetic T (the x87's long double or the software type), so that one
// program can hold the two paths side by side and compare them.

#include "platform/runtime/Extended.h"
#include "platform/runtime/SysUtils.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendal {

/** @brief The beat text read as an extended value; nullopt when the text is not a number. */
std::optional<Extended> ReadBeatText(std::u16string_view text, char16_t decimalSeparator);

/** @brief The rate text ("#.00") of a value, with the given decimal separator. */
std::u16string RateText(Extended rate, char16_t decimalSeparator);

/** @brief The rate before it is written: the whole arithmetic chain on an already read value.
 *  Throws EOverflow, EZeroDivide or EInvalidOp. */
Extended TempoRate(Extended beats, std::uint32_t elapsedMs);

/** @brief The whole Calc operation from beat text to rate text.
 *  Throws EConvertError, EOverflow, EZeroDivide or EInvalidOp with the runtime's messages. */
std::u16string CalcRateText(std::u16string_view beatText, std::uint32_t elapsedMs,
                            const TFormatSettings& settings);

/** @brief The beat text read as a value of T; nullopt when the text is not a number. */
template <class T>
std::optional<T> ReadBeatTextIn(std::u16string_view text, char16_t decimalSeparator);

/** @brief The arithmetic chain in T on an already read value.
 *  Throws EOverflow, EZeroDivide or EInvalidOp. */
template <class T> T TempoRateIn(T beats, std::uint32_t elapsedMs);

/** @brief The whole Calc operation in T. Throws as CalcRateText does. */
template <class T>
std::u16string CalcRateTextIn(std::u16string_view beatText, std::uint32_t elapsedMs,
                              const TFormatSettings& settings);

extern template std::optional<SoftExtended> ReadBeatTextIn(std::u16string_view, char16_t);
extern template SoftExtended TempoRateIn(SoftExtended, std::uint32_t);
extern template std::u16string CalcRateTextIn<SoftExtended>(std::u16string_view, std::uint32_t,
                                                            const TFormatSettings&);
#if QUENDAL_X87_LONG_DOUBLE
extern template std::optional<long double> ReadBeatTextIn(std::u16string_view, char16_t);
extern template long double TempoRateIn(long double, std::uint32_t);
extern template std::u16string CalcRateTextIn<long double>(std::u16string_view, std::uint32_t,
                                                           const TFormatSettings&);
#endif

} // namespace quendal
