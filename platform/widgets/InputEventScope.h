#pragma once
// A backend whose window system stamps its input events on the counter's clock
// (Qt's on X11 and Wayland) dispatches each input event inside a scope that
// makes the event's time the one its handlers read (see InputTime.h).

#include "platform/runtime/Tick.h"

#include <optional>

namespace quendal {

/** @brief While it lives, the handlers run read the dispatched input event's usable time. */
class InputEventScope {
public:
    /** @brief Dispatch of an event with this time (none: no usable time), counter read now. */
    InputEventScope(std::optional<Tick> eventTime, Tick counterAtDispatch);
    /** @brief Gives back the time of the event dispatched around this one, if any. */
    ~InputEventScope();
    InputEventScope(const InputEventScope&) = delete;
    InputEventScope& operator=(const InputEventScope&) = delete;

private:
    std::optional<Tick> outer_;
};

} // namespace quendal
