#include "platform/widgets/TimerServices.h"

#include "platform/widgets/WallClock.h"
#include "platform/widgets/win32/WinApi.h"

namespace quendal {

namespace {

// The system tick without a finer period: GetTickCount's documented resolution is "typically
// in the range of 10 milliseconds to 16 milliseconds".
constexpr std::uint32_t DefaultTickMs = 16;

} // namespace

bool SystemTimerServices::RequestPeriod(std::uint32_t periodMs) {
    return ::timeBeginPeriod(periodMs) == TIMERR_NOERROR;
}

void SystemTimerServices::ReleasePeriod(std::uint32_t periodMs) {
    (void)::timeEndPeriod(periodMs);
}

// The counter and the local time both move on at the timer's interrupt, whose period is the
// finest one held (a finer one held by another program is not known here: the default tick);
// an interrupt between the counter read and the clock read puts the clock one period ahead.
std::uint32_t SystemTimerServices::WallClockStepMs(std::optional<std::uint32_t> heldPeriodMs) {
    return heldPeriodMs.value_or(DefaultTickMs);
}

// The multimedia counter, not GetMessageTime: a message's time comes from the coarse system
// tick (10-16 ms steps), so this backend never records an input time and a key's handler
// reads this counter itself.
Tick CounterNow() {
    return ::timeGetTime();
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
