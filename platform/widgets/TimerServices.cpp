// The toolkit-free part of the system's timer services: the period requests
// held, the time of the input event being dispatched and the one instance.
// The system's own calls are in the backend's TimerServices.cpp.

#include "platform/widgets/TimerServices.h"

#include "platform/widgets/InputTime.h"

#include <algorithm>
#include <iterator>

namespace quendal {

void SystemTimerServices::timeBeginPeriod(std::uint32_t periodMs) {
    requests_.push_back({periodMs, RequestPeriod(periodMs)});
}

// A release without a request of its own would give back someone else's: the system's count
// of requests is per period, not per caller.
void SystemTimerServices::timeEndPeriod(std::uint32_t periodMs) {
    const auto request =
        std::find_if(requests_.rbegin(), requests_.rend(),
                     [periodMs](const PeriodRequest& r) { return r.periodMs == periodMs; });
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

std::uint32_t SystemTimerServices::WallClockToleranceMs() {
    std::optional<std::uint32_t> finest;
    for (const PeriodRequest& request : requests_) {
        if (request.taken && (!finest || request.periodMs < *finest)) {
            finest = request.periodMs;
        }
    }
    // Each clock is cut to the ms on its own: their readings' differences differ by 1 ms at most.
    return 1 + WallClockStepMs(finest);
}

SystemTimerServices& SystemTimer() {
    static SystemTimerServices timer;
    return timer;
}

} // namespace quendal
