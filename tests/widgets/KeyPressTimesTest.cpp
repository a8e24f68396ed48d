// How a key handed on without its time finds the time of its press, on
// scripted presses and counters.

#include "platform/widgets/KeyPressTimes.h"

#include "platform/widgets/InputEventScope.h"
#include "platform/widgets/InputTime.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace quendal {
namespace {

constexpr Tick Wrap = 4294967295U; // the counter's last value before 0

// How many presses a later key of one of these codes could still find at counterNow. Each
// round, the oldest press left is the one whose key, tried on a copy, finds the oldest time;
// taking it leaves the others as they were.
std::size_t PressesLeft(KeyPressTimes presses, const std::vector<std::uint32_t>& codes,
                        Tick counterNow) {
    std::size_t left = 0;
    for (;;) {
        std::optional<std::uint32_t> oldest;
        Tick oldestAge = 0;
        for (const std::uint32_t code : codes) {
            KeyPressTimes tried = presses;
            const std::optional<Tick> found = tried.Take(code, counterNow);
            if (found && (!oldest || counterNow - *found > oldestAge)) {
                oldest = code;
                oldestAge = counterNow - *found;
            }
        }
        if (!oldest) {
            return left;
        }
        static_cast<void>(presses.Take(*oldest, counterNow));
        ++left;
    }
}

TEST(KeyPressTimesTest, AKeyHandedOnWithoutItsTimeFindsItsPress) {
    KeyPressTimes presses;
    presses.Record(9, 70000);
    // The copy arrives 31 ms later with no time; its hardware code finds the press.
    const std::optional<Tick> found = presses.Take(9, 70031);
    EXPECT_EQ(found, 70000U);
    EXPECT_EQ(PressesLeft(presses, {9}, 70031), 0U);

    const InputEventScope scope(found, 70031);
    EXPECT_EQ(InputEventCounter(70032), 70000U);
}

struct MatchCase {
    const char* name;
    std::vector<std::pair<std::uint32_t, Tick>> recorded;
    std::uint32_t delivered;
    Tick counterNow;
    std::optional<Tick> found;
    std::size_t kept;
};

std::vector<std::uint32_t> Codes(const std::vector<std::pair<std::uint32_t, Tick>>& recorded) {
    std::vector<std::uint32_t> codes;
    for (const auto& press : recorded) {
        codes.push_back(press.first);
    }
    return codes;
}

TEST(KeyPressTimesTest, MatchesPressesInTheOrderTheyHappened) {
    const MatchCase cases[] = {
        {"no press recorded", {}, 9, 1000, std::nullopt, 0},
        {"only presses of other keys", {{36, 900}, {50, 950}}, 9, 1000, std::nullopt, 2},
        {"the oldest press of the key", {{9, 900}, {9, 940}}, 9, 1000, 900, 1},
        {"older presses of other keys never arrived",
         {{36, 900}, {9, 910}, {36, 920}},
         9,
         1000,
         910,
         1},
        {"a press too old to be this one",
         {{9, 1000}, {9, 1000 + MaxInputEventAgeMs + 10}},
         9,
         1000 + MaxInputEventAgeMs + 20,
         1000 + MaxInputEventAgeMs + 10,
         0},
        {"every press too old",
         {{9, 10}, {36, 20}},
         9,
         20 + MaxInputEventAgeMs + 1,
         std::nullopt,
         0},
        {"across the wrap", {{9, Wrap - 1}}, 9, 30, Wrap - 1, 0},
    };
    for (const MatchCase& c : cases) {
        KeyPressTimes presses;
        for (const auto& [code, time] : c.recorded) {
            presses.Record(code, time);
        }
        EXPECT_EQ(presses.Take(c.delivered, c.counterNow), c.found) << c.name;
        EXPECT_EQ(PressesLeft(presses, Codes(c.recorded), c.counterNow), c.kept) << c.name;
    }
}

TEST(KeyPressTimesTest, KeepsOnlyTheNewestPresses) {
    KeyPressTimes presses;
    presses.Record(9, 100);
    for (Tick time = 101; time < 101 + KeyPressTimes::Capacity; ++time) {
        presses.Record(36, time);
    }
    EXPECT_EQ(PressesLeft(presses, {9, 36}, 200), KeyPressTimes::Capacity);
    EXPECT_EQ(presses.Take(9, 200), std::nullopt);
}

} // namespace
} // namespace quendal
