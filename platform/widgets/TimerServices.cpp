// The toolkit-free part of the system's timer services: the count of period
// requests, the time of the input event being dispatched and the one
// instance. The system's own calls are in the backend's TimerServices.cpp.

#include "platform/widgets/TimerServices.h"

#include "platform/widgets/InputTime.h"

namespace quendal {

void SystemTimerServices::timeBeginPeriod(std::uint32_t periodMs) {
    RequestPeriod(periodMs);
    ++outstanding_;
}

void SystemTimerServices::timeEndPeriod(std::uint32_t periodMs) {
    ReleasePeriod(periodMs);
    if (outstanding_ > 0) {
        --outstanding_;
    }
}

Tick SystemTimerServices::timeGetTime() {
    return InputEventCounter(CounterNow());
}

TSystemTime SystemTimerServices::GetLocalTime() {
    return LocalTimeBefore(InputEventAge(CounterNow()));
}

SystemTimerServices& SystemTimer() {
    static SystemTimerServices timer;
    return timer;
}

} // namespace quendal
