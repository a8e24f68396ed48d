// The timer services on Qt: the system's own clocks, which Qt leaves to the
// system below it.

#include "platform/widgets/TimerServices.h"

#include "platform/widgets/posix/Clocks.h"

namespace quendal {

// Linux timers already have sub-millisecond resolution: there is nothing to ask the kernel
// for or to give back. The requests are still kept, so that their balance can be checked.
bool SystemTimerServices::RequestPeriod(std::uint32_t /*periodMs*/) {
    return true;
}

void SystemTimerServices::ReleasePeriod(std::uint32_t /*periodMs*/) {}

// Both clocks run in nanoseconds: only their cut to the ms parts their readings.
std::uint32_t SystemTimerServices::WallClockStepMs(std::optional<std::uint32_t> /*heldPeriodMs*/) {
    return 0;
}

Tick CounterNow() {
    // The clock the window system stamps its input events with.
    return posix::MonotonicMilliseconds();
}

TSystemTime SystemTimerServices::LocalTimeBefore(Tick ageMs) {
    return posix::LocalTimeBefore(ageMs);
}

} // namespace quendal
