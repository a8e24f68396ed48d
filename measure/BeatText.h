#pragma once
// Reading a typed beat count: a lexer that says what the text holds, and a
// conversion of that to an extended value. Neither throws.

#include "platform/runtime/Extended.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace quendal {

/** @brief What a valid beat text holds: sign, digit runs and the exponent as read. */
struct BeatLexeme {
    bool negative = false;
    std::u16string_view integerDigits;
    std::u16string_view fractionDigits;
    std::int32_t exponent = 0;
};

/** @brief Splits a beat text into its parts; nullopt when the text is not a number. */
std::optional<BeatLexeme> LexBeatText(std::u16string_view text, char16_t decimalSeparator);

/** @brief The extended value of a lexeme in arithmetic T; nullopt when it reaches the
 *  extended limit. Made for the build's Extended and for the software type. */
template <class T> std::optional<T> BeatLexemeValue(const BeatLexeme& lexeme);

extern template std::optional<SoftExtended> BeatLexemeValue(const BeatLexeme&);
#if QUENDAL_X87_LONG_DOUBLE
extern template std::optional<long double> BeatLexemeValue(const BeatLexeme&);
#endif

} // namespace quendal
