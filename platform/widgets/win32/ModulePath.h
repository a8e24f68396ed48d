#pragma once
// The executable's own path, which the application title is derived from.

#include <cstddef>
#include <string>

namespace quendal::win32 {

/** @brief The executable's full path however long it is, read into a buffer that starts at
 *  initialCapacity characters and grows until the whole path fits; empty on failure. */
std::u16string ExecutablePath(std::size_t initialCapacity = 260);

} // namespace quendal::win32
