#include "platform/widgets/TimerServices.h"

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
// tick (10-16 ms steps), so a key's handler reads this counter itself.
Tick SystemTimerServices::timeGetTime() {
    return ::timeGetTime();
}

TSystemTime SystemTimerServices::GetLocalTime() {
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
    return reading;
}

SystemTimerServices& SystemTimer() {
    static SystemTimerServices timer;
    return timer;
}

} // namespace quendal
