// A wall-clock reading moved back by an input event's age, across every
// boundary of the calendar.

#include "platform/widgets/WallClock.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

// Takes plain ints so that the table rows can be written as bare literals. Each value is narrowed
// to its 16-bit field with no range check, so a row has to spell out a real calendar time itself.
TSystemTime At(int year, int month, int day, int hour, int minute, int second, int ms) {
    TSystemTime time;
    time.wYear = static_cast<std::uint16_t>(year);
    time.wMonth = static_cast<std::uint16_t>(month);
    time.wDay = static_cast<std::uint16_t>(day);
    time.wHour = static_cast<std::uint16_t>(hour);
    time.wMinute = static_cast<std::uint16_t>(minute);
    time.wSecond = static_cast<std::uint16_t>(second);
    time.wMilliseconds = static_cast<std::uint16_t>(ms);
    return time;
}

TEST(WallClock, MovesACalendarTimeBackByTheAge) {
    struct Case {
        const char* name;
        TSystemTime now;
        // Unsigned, so an age only ever points back. 32 bits of milliseconds reach about 49.7
        // days.
        std::uint32_t ageMs;
        TSystemTime earlier;
    };
    // Most rows force a borrow: 10 ms less 20 ms gives 990 ms and takes second 30 to 29. The leap
    // rows cover the whole Gregorian rule: 2024 divides by 4, 2100 by 100 but not by 400, and 2000
    // by 400. The last age is 24 * 60 * 60 * 1000 ms.
    const Case cases[] = {
        {"no age", At(2024, 5, 17, 13, 45, 30, 250), 0, At(2024, 5, 17, 13, 45, 30, 250)},
        {"within the second", At(2024, 5, 17, 13, 45, 30, 250), 31,
         At(2024, 5, 17, 13, 45, 30, 219)},
        {"across a second", At(2024, 5, 17, 13, 45, 30, 10), 20, At(2024, 5, 17, 13, 45, 29, 990)},
        {"across an hour", At(2024, 5, 17, 14, 0, 1, 0), 2000, At(2024, 5, 17, 13, 59, 59, 0)},
        {"across midnight", At(2024, 5, 17, 0, 0, 0, 0), 5000, At(2024, 5, 16, 23, 59, 55, 0)},
        {"across a month", At(2024, 5, 1, 0, 0, 0, 500), 1000, At(2024, 4, 30, 23, 59, 59, 500)},
        {"onto a leap day", At(2024, 3, 1, 0, 0, 0, 0), 1, At(2024, 2, 29, 23, 59, 59, 999)},
        {"no leap day", At(2023, 3, 1, 0, 0, 0, 0), 1, At(2023, 2, 28, 23, 59, 59, 999)},
        {"no leap day in 2100", At(2100, 3, 1, 0, 0, 0, 0), 1, At(2100, 2, 28, 23, 59, 59, 999)},
        {"leap day in 2000", At(2000, 3, 1, 0, 0, 0, 0), 1, At(2000, 2, 29, 23, 59, 59, 999)},
        {"across a year", At(2025, 1, 1, 0, 0, 2, 0), 4000, At(2024, 12, 31, 23, 59, 58, 0)},
        {"a day's worth", At(2025, 1, 1, 12, 0, 0, 0), 86'400'000, At(2024, 12, 31, 12, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalendarTimeBefore(c.now, c.ageMs), c.earlier) << c.name;
    }
}

} // namespace
} // namespace quendal
