#pragma once

#include <cstdint>

namespace quendal {

/** @brief A millisecond counter reading; it wraps to 0 after 4294967295. */
using Tick = std::uint32_t;

} // namespace quendal
