#pragma once
// The tempo calculation: the beat text and the elapsed milliseconds become a
// rate in beats per minute, truncated to hundredths, through a fixed chain of
// single- and extended-precision steps, in the build's extended type.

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

} // namespace quendal
