// The toolkit-free part of the system's timer services: the period requests
// held, the time of the input event being dispatched and the one instance.
// The system's own calls are in the backend's TimerServices.cpp.

#include "platform/widgets/TimerServices.h"

#include "platform/widgets/InputTime.h"

#include <algorithm>
#include <iterator>

namespace quendal {

void SystemTimerServices::timeBeginPeriod(std::uint32_t periodMs) {
    RequestPeriod(periodMs);
    requests_.push_back(periodMs);
}

// A release without a request of its own would give back someone else's: the system counts
// the requests of each period, not whose they are.
void SystemTimerServices::timeEndPeriod(std::uint32_t periodMs) {
    const auto request = std::find(requests_.rbegin(), requests_.rend(), periodMs);
    if (request == requests_.rend()) {
        return;
    }
    requests_.erase(std::next(request).base());
    ReleasePeriod(periodMs);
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
