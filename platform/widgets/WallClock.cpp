#include "platform/widgets/WallClock.h"

#include <chrono>

namespace quendal {

TSystemTime CalendarTimeBefore(const TSystemTime& time, std::uint32_t ageMs) {
    using namespace std::chrono;
    const sys_days day =
        year_month_day{year{time.wYear}, month{time.wMonth}, std::chrono::day{time.wDay}};
    const sys_time<milliseconds> moved = day + hours{time.wHour} + minutes{time.wMinute} +
                                         seconds{time.wSecond} + milliseconds{time.wMilliseconds} -
                                         milliseconds{ageMs};
    const sys_days movedDay = floor<days>(moved);
    const year_month_day date{movedDay};
    const hh_mm_ss<milliseconds> ofDay{moved - movedDay};
    TSystemTime earlier;
    earlier.wYear = static_cast<std::uint16_t>(static_cast<int>(date.year()));
    earlier.wMonth = static_cast<std::uint16_t>(static_cast<unsigned>(date.month()));
    earlier.wDay = static_cast<std::uint16_t>(static_cast<unsigned>(date.day()));
    earlier.wHour = static_cast<std::uint16_t>(ofDay.hours().count());
    earlier.wMinute = static_cast<std::uint16_t>(ofDay.minutes().count());
    earlier.wSecond = static_cast<std::uint16_t>(ofDay.seconds().count());
    earlier.wMilliseconds = static_cast<std::uint16_t>(ofDay.subseconds().count());
    return earlier;
}

} // namespace quendal
