#include "platform/widgets/KeyPressTimes.h"

#include "platform/widgets/InputTime.h"

#include <algorithm>

namespace quendal {

void KeyPressTimes::Record(std::uint32_t keyCode, Tick time) {
    if (presses_.size() == Capacity) {
        presses_.pop_front();
    }
    presses_.push_back({keyCode, time});
}

std::optional<Tick> KeyPressTimes::Take(std::uint32_t keyCode, Tick counterNow) {
    // A press too old to be used is one that never arrived (held back and dropped, or sent to
    // a blocked window); left in place it would give its time to the next press of its key.
    const auto stale =
        std::find_if(presses_.rbegin(), presses_.rend(),
                     [counterNow](const Press& p) { return !UsableInputTime(p.time, counterNow); });
    presses_.erase(presses_.begin(), stale.base());

    const auto found = std::find_if(presses_.begin(), presses_.end(),
                                    [keyCode](const Press& p) { return p.keyCode == keyCode; });
    if (found == presses_.end()) {
        return std::nullopt;
    }
    const Tick time = found->time;
    presses_.erase(presses_.begin(), found + 1);
    return time;
}

} // namespace quendal
