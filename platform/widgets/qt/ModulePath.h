#pragma once
// The executable's own path, which Qt's program name and the application title
// are derived from.

#include <string>

namespace quendal {

/** @brief The executable's full path as the kernel reports it (/proc/self/exe); empty on
 *  failure. */
std::string ExecutablePath();

} // namespace quendal
