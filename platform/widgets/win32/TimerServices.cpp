#include "platform/widgets/TimerServices.h"

#include "platform/widgets/WallClock.h"
#include "platform/widgets/win32/MultimediaTimer.h"

namespace quendal {

void SystemTimerServices::RequestPeriod(std::uint32_t periodMs) {
    (void)win32::Multimedia().BeginPeriod(periodMs); // a refusal changes nothing here
}

void SystemTimerServices::ReleasePeriod(std::uint32_t periodMs) {
    (void)win32::Multimedia().EndPeriod(periodMs);
}

// The multimedia counter, not GetMessageTime: a message's time comes from the coarse system
// tick (10-16 ms steps), so this backend never records an input time and a key's handler
// reads this counter itself.
Tick CounterNow() {
    return win32::Multimedia().GetTime();
}

// Windows reads the local time only as it is now; the calendar rule moves it back by the
// input event's age, which in the program is 0 since this backend records no input time.
TSystemTime SystemTimerServices::LocalTimeBefore(Tick ageMs) {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    TSystemTime reading;
    reading.wYear = local.wYear;
    reading.wMonth = local.wMonth;
    reading.wDay = local.wDay;
    reading.wHour = local.wHour;
    reading.wMinute = local.wMinute;
    reading.wSecond = local.wSecond;
    reading.wMilliseconds = local.wMilliseconds;
    return CalendarTimeBefore(reading, ageMs);
}

} // namespace quendal
