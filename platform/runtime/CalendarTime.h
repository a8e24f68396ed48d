#pragma once
// Calendar readings as a count of milliseconds, so that a reading can be moved
// by an interval across every boundary of the calendar.

#include "platform/runtime/MMSystem.h"

#include <cstdint>

namespace quendal {

/** @brief Milliseconds from 1970-01-01 00:00:00.000 to the reading, on the proleptic Gregorian
 *  calendar; a reading before that is negative. */
[[nodiscard]] std::int64_t CalendarMilliseconds(const TSystemTime& time);

/** @brief The calendar date and time of day that many milliseconds from 1970-01-01
 *  00:00:00.000, for a result in the years 0 to 65535. */
[[nodiscard]] TSystemTime CalendarTimeAt(std::int64_t milliseconds);

} // namespace quendal
