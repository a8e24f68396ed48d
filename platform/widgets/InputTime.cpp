#include "platform/widgets/InputTime.h"

#include <utility>

namespace quendal {

namespace {

// Handlers run one at a time on the one GUI thread, so one value is enough.
std::optional<Tick> dispatchedTime;

} // namespace

std::optional<Tick> UsableInputTime(std::optional<Tick> eventTime, Tick counterAtDispatch) {
    if (!eventTime) {
        return std::nullopt;
    }
    // Modulo 2^32 an event from the future has a huge age, so one comparison rejects both a
    // time from the future and one too old: a remote display, a synthetic event or another
    // clock's base.
    const auto age = static_cast<std::uint32_t>(counterAtDispatch - *eventTime);
    return age <= MaxInputEventAgeMs ? eventTime : std::nullopt;
}

std::optional<Tick> CarriedInputTime(Tick inputTime, Tick inputClockNow, Tick counterNow,
                                     std::uint32_t stepMs) {
    const auto age = static_cast<std::uint32_t>(inputClockNow - inputTime);
    if (age <= stepMs) {
        return std::nullopt;
    }
    return static_cast<Tick>(counterNow - age);
}

std::optional<Tick> ReplaceDispatchedInputTime(std::optional<Tick> usableTime) {
    return std::exchange(dispatchedTime, usableTime);
}

Tick InputEventCounter(Tick counterNow) {
    return dispatchedTime.value_or(counterNow);
}

std::uint32_t InputEventAge(Tick counterNow) {
    return dispatchedTime ? static_cast<std::uint32_t>(counterNow - *dispatchedTime) : 0U;
}

} // namespace quendal
