#pragma once
// The real millisecond counter and wall clock: the multimedia timer and GetLocalTime on
// Windows, POSIX clocks elsewhere.

#include "platform/runtime/MMSystem.h"

#include <cstdint>

namespace quendal {

/** @brief The system's timer services; counts period requests. */
class SystemTimerServices final : public ITimerServices {
public:
    /** @brief Records one more outstanding resolution request. */
    void timeBeginPeriod(std::uint32_t periodMs) override;
    /** @brief Gives back one outstanding request; never goes below zero. */
    void timeEndPeriod(std::uint32_t periodMs) override;
    /** @brief Monotonic milliseconds since an arbitrary origin, modulo 2^32. */
    Tick timeGetTime() override;
    /** @brief Local date and time of day with milliseconds. */
    TSystemTime GetLocalTime() override;

    /** @brief Requests made with timeBeginPeriod and not yet given back. */
    [[nodiscard]] int OutstandingPeriodRequests() const { return outstanding_; }

private:
    int outstanding_ = 0;
};

/** @brief The process's real timer services. */
SystemTimerServices& SystemTimer();

} // namespace quendal
