#pragma once
// A reading of the wall clock moved back to an earlier moment, for a backend
// whose system gives the local time of day only as it is now.

#include "platform/runtime/MMSystem.h"

#include <cstdint>

namespace quendal {

/** @brief The calendar date and time of day ageMs before the given one, on the proleptic
 *  Gregorian calendar (across days, months, leap days and years). */
[[nodiscard]] TSystemTime CalendarTimeBefore(const TSystemTime& time, std::uint32_t ageMs);

} // namespace quendal
