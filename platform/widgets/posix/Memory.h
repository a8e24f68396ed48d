#pragma once
// How much memory the process could still take, asked of the kernel before a
// step that does not survive running out of it (Qt's start-up does not).

#include <cstddef>

namespace quendal::posix {

/** @brief True when the process could map this many more bytes of private, writable memory
 *  now: within its address-space and data limits and, under strict overcommit, the system's
 *  commit limit. Maps and unmaps them untouched. */
[[nodiscard]] bool CanMapMore(std::size_t bytes) noexcept;

/** @brief The stack size the C library gives each new thread (from the stack limit). */
[[nodiscard]] std::size_t NewThreadStackSize() noexcept;

} // namespace quendal::posix
