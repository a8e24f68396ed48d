#pragma once
// The clocks as POSIX has them: the monotonic clock the window system stamps
// its input events with on Linux, and the wall clock in local time.

#include "platform/runtime/MMSystem.h"
#include "platform/runtime/Tick.h"

namespace quendal::posix {

/** @brief CLOCK_MONOTONIC in ms, modulo 2^32: on Linux also the X server's and Wayland's
 *  event time. */
Tick MonotonicMilliseconds();

/** @brief The local time the wall clock (CLOCK_REALTIME) read ageMs ago; a leap second shows
 *  as the last second of its minute. */
TSystemTime LocalTimeBefore(Tick ageMs);

} // namespace quendal::posix
