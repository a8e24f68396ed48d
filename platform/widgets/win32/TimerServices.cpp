#include "platform/widgets/TimerServices.h"

#include "platform/widgets/WallClock.h"
#include "platform/widgets/win32/MessageTime.h"
#include "platform/widgets/win32/MultimediaTimer.h"

namespace quendal {

bool SystemTimerServices::RequestPeriod(std::uint32_t periodMs) {
    return win32::Multimedia().BeginPeriod(periodMs) == TIMERR_NOERROR;
}

void SystemTimerServices::ReleasePeriod(std::uint32_t periodMs) {
    (void)win32::Multimedia().EndPeriod(periodMs);
}

// The counter and the local time both move on at the timer's interrupt, whose period is the
// finest one held (a finer one held by another program is not known here: the system tick);
// an interrupt between the counter read and the clock read puts the clock one period ahead.
std::uint32_t SystemTimerServices::WallClockStepMs(std::optional<std::uint32_t> heldPeriodMs) {
    return heldPeriodMs.value_or(win32::SystemTickMs);
}

// The multimedia counter, not GetMessageTime: a message's time comes from the coarse system
// tick, and is carried over to this counter only for a handler that runs late (MessageTime.h).
Tick CounterNow() {
    return win32::Multimedia().GetTime();
}

// Windows reads the local time only as it is now; the calendar rule moves it back by the
// input event's age, 0 but for a late key or click.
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
