#include "platform/widgets/TimerServices.h"

#include "platform/widgets/win32/WinApi.h"

namespace quendal {

void SystemTimerServices::RequestPeriod(std::uint32_t periodMs) {
    (void)::timeBeginPeriod(periodMs); // a refusal changes nothing here
}

void SystemTimerServices::ReleasePeriod(std::uint32_t periodMs) {
    (void)::timeEndPeriod(periodMs);
}

// The multimedia counter, not GetMessageTime: a message's time comes from the coarse system
// tick (10-16 ms steps), so this backend never records an input time and a key's handler
// reads this counter itself.
Tick CounterNow() {
    return ::timeGetTime();
}

namespace {

// The local time of day, moved back by an input event's age: the same steps for every age,
// though in the program it is always 0, as this backend records no input time.
SYSTEMTIME SystemTimeBefore(Tick ageMs) {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    FILETIME stamp{};
    ::SystemTimeToFileTime(&local, &stamp);
    ULARGE_INTEGER hundredNs{};
    hundredNs.LowPart = stamp.dwLowDateTime;
    hundredNs.HighPart = stamp.dwHighDateTime;
    hundredNs.QuadPart -= static_cast<ULONGLONG>(ageMs) * 10000U;
    stamp.dwLowDateTime = hundredNs.LowPart;
    stamp.dwHighDateTime = hundredNs.HighPart;
    ::FileTimeToSystemTime(&stamp, &local);
    return local;
}

} // namespace

TSystemTime SystemTimerServices::LocalTimeBefore(Tick ageMs) {
    const SYSTEMTIME local = SystemTimeBefore(ageMs);
    TSystemTime reading;
    reading.wYear = local.wYear;
    reading.wMonth = local.wMonth;
    reading.wDay = local.wDay;
    reading.wHour = local.wHour;
    reading.wMinute = local.wMinute;
    reading.wSecond = local.wSecond;
    reading.wMilliseconds = local.wMilliseconds;
    return reading;
}

} // namespace quendal
