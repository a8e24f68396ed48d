/*
 * Moves a calendar time back by subtracting on a plain millisecond count.
 */
#include "platform/widgets/WallClock.h"

#include "platform/runtime/CalendarTime.h"

namespace quendal {

TSystemTime CalendarTimeBefore(const TSystemTime& time, std::uint32_t ageMs) {
    return CalendarTimeAt(CalendarMilliseconds(time) - ageMs);
}

} // namespace quendal
