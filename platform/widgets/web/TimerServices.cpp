// The timer services on the page: performance.now(), the clock the browser
// stamps its input events with, and the time of day from Date.

#include "platform/widgets/TimerServices.h"

#include "platform/widgets/web/Native.h"

#include <array>
#include <cmath>

namespace quendal {

// The page's clock already counts in fractions of a millisecond: there is nothing to ask for.
// The requests are still kept, so that their balance can be checked.
bool SystemTimerServices::RequestPeriod(std::uint32_t /*periodMs*/) {
    return true;
}

void SystemTimerServices::ReleasePeriod(std::uint32_t /*periodMs*/) {}

// A browser may coarsen each of its clocks to the ms on its own (Firefox does, against timing
// attacks), so the two readings may part by one step more than their cut to the ms.
std::uint32_t SystemTimerServices::WallClockStepMs(std::optional<std::uint32_t> /*heldPeriodMs*/) {
    return 1;
}

Tick CounterNow() {
    return web::TickOf(quendal_page_counter_ms());
}

TSystemTime SystemTimerServices::LocalTimeBefore(Tick ageMs) {
    std::array<std::uint16_t, 7> fields{};
    quendal_page_local_time(static_cast<double>(ageMs), fields.data());
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

} // namespace quendal
