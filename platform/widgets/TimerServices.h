#pragma once
// The real millisecond counter and wall clock: the system's monotonic clock
// and local time (CLOCK_MONOTONIC on Linux, the multimedia timer on Windows).

#include "platform/runtime/MMSystem.h"

#include <cstdint>
#include <optional>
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
    /** @brief 1 ms for the two clocks' cut to the ms, and the step the backend gives for the
     *  finest period the system took among the requests held. */
    std::uint32_t WallClockToleranceMs() override;

private:
    friend struct test::LayerAccess; // the tests' check of the requests' balance
    // Backend: TimerServices.cpp. The system's own period request (true: the system took it)
    // and its release, whose result is ignored; the local time of day as it read ageMs ago;
    // and by how many ms, beyond each being cut to the ms, a wall-clock reading may lie from
    // the counter read beside it, while the finest period the system took is heldPeriodMs
    // (none: no request taken): 0 for clocks that run on continuously, the period of the
    // interrupt both move on at otherwise.
    static bool RequestPeriod(std::uint32_t periodMs);
    static void ReleasePeriod(std::uint32_t periodMs);
    static TSystemTime LocalTimeBefore(Tick ageMs);
    static std::uint32_t WallClockStepMs(std::optional<std::uint32_t> heldPeriodMs);

    struct PeriodRequest {
        std::uint32_t periodMs;
        bool taken; // by the system
    };
    std::vector<PeriodRequest> requests_;
};

/** @brief The counter as it reads now, whatever input event is being dispatched. Backend:
 *  TimerServices.cpp. */
Tick CounterNow();

/** @brief The process's real timer services. */
SystemTimerServices& SystemTimer();

} // namespace quendal
