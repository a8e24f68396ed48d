#pragma once
// The rate text: the number pattern "#.00" applied to an extended value given
// by its bits, so that every arithmetic writes its rates by one rule.

#include "platform/runtime/Extended.h"

#include <string>

namespace quendal {

/** @brief The rate text ("#.00") of a value given by its bits. */
std::u16string RateTextOfBits(ExtendedBits bits, char16_t decimalSeparator);

} // namespace quendal
