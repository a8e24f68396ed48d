#pragma once
// The millisecond counter, its resolution requests and the wall clock, as an
// interface so that the stopwatch can be driven by a real or a scripted clock.

#include "platform/runtime/Tick.h"

#include <cstdint>

namespace quendal {

/** @brief A local wall-clock reading, broken down; fields are always in range. */
struct TSystemTime {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 1;
    std::uint16_t wDay = 1;
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;

    friend bool operator==(const TSystemTime&, const TSystemTime&) = default;
};

/** @brief The timer services the stopwatch calls, in the order it needs them. */
class ITimerServices {
public:
    virtual ~ITimerServices() = default;

    /** @brief Asks for the given minimum timer resolution in ms; the result is ignored. */
    virtual void timeBeginPeriod(std::uint32_t periodMs) = 0;
    /** @brief Gives back a resolution asked for with timeBeginPeriod. */
    virtual void timeEndPeriod(std::uint32_t periodMs) = 0;
    /** @brief The monotonic millisecond counter, modulo 2^32. */
    virtual Tick timeGetTime() = 0;
    /** @brief The local time of day with milliseconds. */
    virtual TSystemTime GetLocalTime() = 0;
    /** @brief How many ms the wall clock's advance between two readings may differ from the
     *  counter's between the readings beside them, while no one sets the clock: the two
     *  clocks' granularity under the period requests held now. */
    virtual std::uint32_t WallClockToleranceMs() = 0;
};

} // namespace quendal
