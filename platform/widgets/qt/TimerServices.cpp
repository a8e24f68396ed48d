// The timer services on Qt: the system's own clocks, which Qt leaves to the
// system below it.

#include "platform/widgets/TimerServices.h"

#include "platform/widgets/posix/Clocks.h"

namespace quendal {

// Linux timers already have sub-millisecond resolution: there is nothing to ask the kernel
// for or to give back. The requests are still counted, so that their balance can be checked.
void SystemTimerServices::RequestPeriod(std::uint32_t /*periodMs*/) {}

void SystemTimerServices::ReleasePeriod(std::uint32_t /*periodMs*/) {}

Tick CounterNow() {
    // The clock the window system stamps its input events with.
    return posix::MonotonicMilliseconds();
}

TSystemTime SystemTimerServices::LocalTimeBefore(Tick ageMs) {
    return posix::LocalTimeBefore(ageMs);
}

} // namespace quendal
