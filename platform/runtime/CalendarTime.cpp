/*
 * Converts between calendar fields and a signed millisecond count from 1970, using the chrono
 * calendar types. The two functions are inverses for valid readings, so a caller can add an
 * interval to the count and convert back, with day, month and year carries handled. No time zone
 * is applied.
 */
#include "platform/runtime/CalendarTime.h"

#include <chrono>

namespace quendal {

std::int64_t CalendarMilliseconds(const TSystemTime& time) {
    using namespace std::chrono;
    const sys_days day =
        year_month_day{year{time.wYear}, month{time.wMonth}, std::chrono::day{time.wDay}};
    const sys_time<milliseconds> moment = day + hours{time.wHour} + minutes{time.wMinute} +
                                          seconds{time.wSecond} + milliseconds{time.wMilliseconds};
    return moment.time_since_epoch().count();
}

TSystemTime CalendarTimeAt(std::int64_t milliseconds) {
    using namespace std::chrono;
    const sys_time<std::chrono::milliseconds> moment{std::chrono::milliseconds{milliseconds}};
    // Floor goes to the earlier day even for negative counts, which keeps the time of day
    // non-negative: -1 gives 1969-12-31 23:59:59.999.
    const sys_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::milliseconds> ofDay{moment - day};
    TSystemTime time;
    time.wYear = static_cast<std::uint16_t>(static_cast<int>(date.year()));
    time.wMonth = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
    time.wDay = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
    time.wHour = static_cast<std::uint16_t>(ofDay.hours().count());
    time.wMinute = static_cast<std::uint16_t>(ofDay.minutes().count());
    time.wSecond = static_cast<std::uint16_t>(ofDay.seconds().count());
    time.wMilliseconds = static_cast<std::uint16_t>(ofDay.subseconds().count());
    return time;
}

} // namespace quendal
