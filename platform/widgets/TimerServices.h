#pragma once
// The real millisecond counter and wall clock: the system's monotonic clock
// and local time (CLOCK_MONOTONIC on Linux, the multimedia timer on Windows).

#include "platform/runtime/MMSystem.h"

#include <cstdint>
#include <vector>

namespace quendal {

namespace test {
struct LayerAccess;
} // namespace test

/** @brief The system's timer services; keeps the period requests it was given. */
class SystemTimerServices final : public ITimerServices {
public:
    /** @brief Asks the system for the resolution and keeps the request until it is given back. */
    void timeBeginPeriod(std::uint32_t periodMs) override;
    /** @brief Gives back one outstanding request of that period; without one, does nothing. */
    void timeEndPeriod(std::uint32_t periodMs) override;
    /** @brief Monotonic milliseconds since an arbitrary origin, modulo 2^32: the time of the
     *  input event being dispatched when there is one (see InputTime.h), else the counter now. */
    Tick timeGetTime() override;
    /** @brief Local date and time of day with milliseconds, moved back to the time of the input
     *  event being dispatched. */
    TSystemTime GetLocalTime() override;

private:
    friend struct test::LayerAccess; // the tests' check of the requests' balance
    // Backend: TimerServices.cpp. The system's own period request and its release, their
    // results ignored, and the local time of day as it read ageMs ago.
    static void RequestPeriod(std::uint32_t periodMs);
    static void ReleasePeriod(std::uint32_t periodMs);
    static TSystemTime LocalTimeBefore(Tick ageMs);

    std::vector<std::uint32_t> requests_; // the periods asked for and not yet given back
};

/** @brief The counter as it reads now, whatever input event is being dispatched. Backend:
 *  TimerServices.cpp. */
Tick CounterNow();

/** @brief The process's real timer services. */
SystemTimerServices& SystemTimer();

} // namespace quendal
