#pragma once

#include <string>
#include <string_view>

namespace quendal::probe {

/** @brief Answers one JSON request line with one JSON line (no newline); never throws. */
std::string Answer(std::string_view requestLine);

} // namespace quendal::probe
