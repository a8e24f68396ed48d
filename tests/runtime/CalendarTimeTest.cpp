// Calendar readings as milliseconds from 1970 and back, across the boundaries
// of days, months, leap days and years.

#include "platform/runtime/CalendarTime.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

// Checks the conversion between calendar readings and milliseconds in both directions, first over
// a table of fixed pairs, then over the 2000 milliseconds around one New Year, where each reading
// must also convert back to its count.
struct Case {
    const char* name;
    TSystemTime time;
    std::int64_t milliseconds;
};

constexpr Case Cases[] = {
    {"the origin", {1970, 1, 1, 0, 0, 0, 0}, 0},
    {"1 ms before it", {1969, 12, 31, 23, 59, 59, 999}, -1},
    {"a century's leap day passed", {2000, 3, 1, 0, 0, 0, 0}, 951868800000},
    {"on a leap day", {2024, 2, 29, 12, 0, 0, 500}, 1709208000500},
    {"past 2^31 seconds", {2038, 1, 19, 3, 14, 8, 0}, 2147483648000},
    {"the first year", {1, 1, 1, 0, 0, 0, 0}, -62135596800000},
};

TEST(CalendarTime, MillisecondsFromTheOriginAndBack) {
    for (const Case& c : Cases) {
        EXPECT_EQ(CalendarMilliseconds(c.time), c.milliseconds) << c.name;
        EXPECT_EQ(CalendarTimeAt(c.milliseconds), c.time) << c.name;
    }
}

TEST(CalendarTime, EveryMillisecondOfAYearsLastSecondRollsIntoTheNext) {
    const std::int64_t newYear = CalendarMilliseconds({2025, 1, 1, 0, 0, 0, 0});
    for (std::int64_t ms = -1000; ms < 1000; ++ms) {
        const TSystemTime time = CalendarTimeAt(newYear + ms);
        EXPECT_EQ(time.wYear, ms < 0 ? 2024 : 2025) << ms;
        // The 1000 is added because % keeps the sign of a negative left operand: ms = -1 gives 999
        // % 1000 = 999, the last millisecond of 2024, where -1 % 1000 would give -1.
        EXPECT_EQ(time.wMilliseconds, (ms + 1000) % 1000) << ms;
        EXPECT_EQ(CalendarMilliseconds(time), newYear + ms) << ms;
    }
}

} // namespace
} // namespace quendal
