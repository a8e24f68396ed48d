/*
 * Decides whether a message carries an input's time and, if it came late, converts that time from
 * the system tick to the counter's clock.
 */
#include "platform/widgets/win32/MessageTime.h"

#include "platform/widgets/InputTime.h"
#include "platform/widgets/TimerServices.h"

namespace quendal::win32 {

bool IsInputMessage(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

std::optional<Tick> LateInputTime(const MSG& message, Tick counterNow) {
    if (!IsInputMessage(message.message)) {
        return std::nullopt;
    }
    return CarriedInputTime(static_cast<Tick>(message.time), ::GetTickCount(), counterNow,
                            SystemTickMs);
}

InputEventScope InputScopeOf(const MSG& message) {
    if (!IsInputMessage(message.message)) {
        return {std::nullopt, 0};
    }
    // Read once, so that lateness is judged against the same reading the scope receives.
    const Tick counter = CounterNow();
    return {LateInputTime(message, counter), counter};
}

} // namespace quendal::win32
