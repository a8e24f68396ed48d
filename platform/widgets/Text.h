#pragma once
// Text services the system provides: lower case by the system's own Unicode tables.

#include <string>
#include <string_view>

namespace quendal {

/** @brief The text with every character in lower case. Backend: Text.cpp. */
std::u16string LowerCase(std::u16string_view text);

} // namespace quendal
