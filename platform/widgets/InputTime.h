#pragma once
// The time of the input event being dispatched. Start and Stop read the
// counter inside their handlers, and on a busy machine a handler runs
// milliseconds after the key that asked for it. Where the window system stamps
// its input events on the counter's own clock, the backend makes the event's
// time the reading of the handlers it runs for that event (a key-down, or the
// mouse release that completes a click); anything run without an input event
// behind it, a press from code among them, reads the counter as it is now.
//
// Windows stamps its messages (GetMessageTime) on the coarse system tick, in
// steps of 10 to 16 ms, not on the 1 ms counter: there a handler that runs
// within a tick of its input reads the counter when it runs, and one that runs
// later (the program was held up) reads the input's time carried over to the
// counter's clock, within a tick of the truth.

#include "platform/runtime/Tick.h"

#include <cstdint>
#include <optional>

namespace quendal {

/** @brief The oldest input event, in ms before dispatch, whose time a handler still takes. */
inline constexpr std::uint32_t MaxInputEventAgeMs = 5000;

/** @brief The event's time if it can be on the counter's clock: not after the counter read at
 *  dispatch and at most MaxInputEventAgeMs before it, modulo 2^32; otherwise none. */
[[nodiscard]] std::optional<Tick> UsableInputTime(std::optional<Tick> eventTime,
                                                  Tick counterAtDispatch);

/** @brief An input's time on the counter's clock, from a coarser clock of the input's own that
 *  moves on stepMs at a time (Windows' message time): the counter now less the input's age by
 *  that clock when the age is more than a step; none when it is not, since that clock cannot
 *  tell a handler on time from one up to a step late. Both clocks wrap modulo 2^32. */
[[nodiscard]] std::optional<Tick> CarriedInputTime(Tick inputTime, Tick inputClockNow,
                                                   Tick counterNow, std::uint32_t stepMs);

/** @brief Makes usableTime the dispatched input event's time (none: no event is dispatched);
 *  gives back the time it replaces. A backend calls it around each event it dispatches. */
std::optional<Tick> ReplaceDispatchedInputTime(std::optional<Tick> usableTime);

/** @brief The counter reading a handler takes: the dispatched event's time, else counterNow. */
[[nodiscard]] Tick InputEventCounter(Tick counterNow);

/** @brief How many ms before counterNow the dispatched input event happened; 0 without one. */
[[nodiscard]] std::uint32_t InputEventAge(Tick counterNow);

} // namespace quendal
