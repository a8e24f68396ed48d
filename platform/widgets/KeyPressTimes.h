#pragma once
// The window system's times of a window's key presses, kept until each press
// reaches the window's key handling. An accessibility bridge may hold a key
// back and hand on a copy of it without its time (Qt's AT-SPI bridge does, for
// every key, while assistive technology is active); the time is then found
// here by the key's code. Presses are delivered in the order they happened,
// so a press that is found drops every older one: those never arrived.

#include "platform/runtime/Tick.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

namespace quendal {

/** @brief Times of key presses not yet delivered to the window, oldest first. */
class KeyPressTimes {
public:
    /** @brief Notes a press of the key with this hardware code at this time. */
    void Record(std::uint32_t keyCode, Tick time);
    /** @brief The time of the oldest press of keyCode no older than MaxInputEventAgeMs at
     *  counterNow, forgetting it and every press before it; none when there is no such press. */
    [[nodiscard]] std::optional<Tick> Take(std::uint32_t keyCode, Tick counterNow);

    /** @brief The most presses kept; older ones are forgotten first. */
    static constexpr std::size_t Capacity = 64;

private:
    struct Press {
        std::uint32_t keyCode;
        Tick time;
    };
    std::deque<Press> presses_;
};

} // namespace quendal
