#include "platform/widgets/TimerServices.h"

#include "platform/widgets/InputTime.h"
#include "platform/widgets/win32/WinApi.h"

namespace quendal {

void SystemTimerServices::timeBeginPeriod(std::uint32_t periodMs) {
    (void)::timeBeginPeriod(periodMs); // the result is ignored: a refusal changes nothing here
    ++outstanding_;
}

void SystemTimerServices::timeEndPeriod(std::uint32_t periodMs) {
    (void)::timeEndPeriod(periodMs);
    if (outstanding_ > 0) {
        --outstanding_;
    }
}

// The multimedia counter, not GetMessageTime: a message's time comes from the coarse system
// tick (10-16 ms steps), so this backend never records an input time and a key's handler
// reads this counter itself.
Tick CounterNow() {
    return ::timeGetTime();
}

Tick SystemTimerServices::timeGetTime() {
    return InputEventCounter(CounterNow());
}

namespace {

// The local time of day, moved back by an input event's age (none on this backend).
SYSTEMTIME LocalTimeBefore(Tick ageMs) {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    if (ageMs == 0) {
        return local;
    }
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

TSystemTime SystemTimerServices::GetLocalTime() {
    const SYSTEMTIME local = LocalTimeBefore(InputEventAge(CounterNow()));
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

SystemTimerServices& SystemTimer() {
    static SystemTimerServices timer;
    return timer;
}

} // namespace quendal
