#pragma once
// The stopwatch: Start and Stop read the millisecond counter and the wall
// clock, keep the process-wide measurement values and hand the resulting
// texts to the caller's label setters.

#include "platform/runtime/MMSystem.h"
#include "platform/runtime/SysUtils.h"
#include "platform/runtime/Tick.h"

#include <cstdint>
#include <functional>
#include <string>

namespace quendal {

/** @brief Counter reading taken by the last Start. */
extern Tick StartTime;
/** @brief Counter reading taken by the last Stop. */
extern Tick EndTime;
/** @brief Milliseconds between the last Start and Stop, modulo 2^32. */
extern std::uint32_t ElapsedTime;

/** @brief Receives one finished text for a label. */
using CaptionSetter = std::function<void(const std::u16string&)>;

/** @brief Start: period request, counter read, wall clock, start time-of-day text. */
void StopwatchStart(ITimerServices& timer, const CaptionSetter& setStartText);

/** @brief Stop: counter read, wall clock, end text, elapsed value, period release, elapsed text.
 *  The end time of day is the start's plus the elapsed count unless the wall clock lies further
 *  from that than the timer's tolerance (it was set meanwhile): then it is the clock's. */
void StopwatchStop(ITimerServices& timer, const CaptionSetter& setEndText,
                   const CaptionSetter& setElapsedText);

/** @brief "HH:MM:SS.ZZZ" of a reading; the time separator is left out when NUL. */
std::u16string TimeOfDayText(const TSystemTime& reading, const TFormatSettings& settings);

/** @brief "#,##0 msec" of a count; the thousands separator is left out when NUL. */
std::u16string ElapsedText(std::uint32_t milliseconds, const TFormatSettings& settings);

} // namespace quendal
