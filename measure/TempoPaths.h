#pragma once
// The Calc chain in a chosen extended arithmetic T: the x87's long double or
// the software type. Tempo.h offers the build's own; both are made here so
// that one program can hold the two paths side by side and compare them.

#include "platform/runtime/Extended.h"
#include "platform/runtime/SysUtils.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendal {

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

/** @brief The rate text ("#.00") of a value given by its bits. */
std::u16string RateTextOfBits(ExtendedBits bits, char16_t decimalSeparator);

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
