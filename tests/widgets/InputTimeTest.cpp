// The time of the input event being dispatched: which event times are taken,
// what the handlers then read as the counter, and how a key handed on without
// its time finds the time of its press. Event times and the counter are
// scripted; the last tests check the real timer services take them up.

#include "platform/widgets/InputTime.h"

#include "platform/widgets/KeyPressTimes.h"
#include "platform/widgets/TimerServices.h"

#include <gtest/gtest.h>
#include <optional>

namespace quendal {
namespace {

constexpr Tick Wrap = 4294967295U; // the counter's last value before 0

struct RuleCase {
    const char* name;
    std::optional<Tick> eventTime;
    Tick counterAtDispatch;
    std::optional<Tick> usable;
};

constexpr RuleCase RuleCases[] = {
    {"usable, 31 ms old", 100000, 100031, 100000},
    {"usable, same millisecond", 100000, 100000, 100000},
    {"oldest usable", 100000, 100000 + MaxInputEventAgeMs, 100000},
    {"too old", 100000, 100000 + MaxInputEventAgeMs + 1, std::nullopt},
    {"from the future by 1 ms", 100001, 100000, std::nullopt},
    {"from the future by an hour", 100000 + 3600000, 100000, std::nullopt},
    {"across the wrap", Wrap - 5, 20, Wrap - 5},
    {"from the future across the wrap", 3, Wrap - 2, std::nullopt},
    {"a clock of another base", 1200, 385000000, std::nullopt},
    {"no input event", std::nullopt, 100000, std::nullopt},
};

TEST(InputTimeTest, AcceptsOnlyTimesThatCanBeOnTheCounterClock) {
    for (const RuleCase& c : RuleCases) {
        EXPECT_EQ(UsableInputTime(c.eventTime, c.counterAtDispatch), c.usable) << c.name;
    }
}

TEST(InputTimeTest, HandlersReadTheEventTimeWhileItIsDispatched) {
    for (const RuleCase& c : RuleCases) {
        const Tick later = c.counterAtDispatch + 7; // the handler runs after the dispatch
        {
            const InputEventScope scope(c.eventTime, c.counterAtDispatch);
            EXPECT_EQ(InputEventCounter(later), c.usable.value_or(later)) << c.name;
            EXPECT_EQ(InputEventAge(later), c.usable ? Tick(later - *c.usable) : 0U) << c.name;
        }
        EXPECT_EQ(InputEventCounter(later), later) << c.name << ": after the dispatch";
        EXPECT_EQ(InputEventAge(later), 0U) << c.name << ": after the dispatch";
    }
}

TEST(InputTimeTest, APressFromCodeReadsTheCounterNow) {
    // A test or a program pressing a button runs its handler with no input event behind it.
    EXPECT_EQ(InputEventCounter(123456), 123456U);
    EXPECT_EQ(InputEventAge(123456), 0U);
}

TEST(InputTimeTest, AClickInsideAnEventOfItsOwnTakesThatEventsTime) {
    // Escape's key-down presses Start from code: Start reads the key's time. A nested dispatch
    // (a mouse release seen while a handler runs a modal loop) has its own time, or none, and
    // the key's time is back once it ends.
    const InputEventScope key(5000, 5020);
    EXPECT_EQ(InputEventCounter(5025), 5000U);
    {
        const InputEventScope release(5030, 5040);
        EXPECT_EQ(InputEventCounter(5041), 5030U);
        EXPECT_EQ(InputEventAge(5041), 11U);
    }
    {
        const InputEventScope synthetic(std::nullopt, 5050);
        EXPECT_EQ(InputEventCounter(5051), 5051U);
    }
    EXPECT_EQ(InputEventCounter(5060), 5000U);
}

TEST(KeyPressTimesTest, AKeyHandedOnWithoutItsTimeFindsItsPress) {
    KeyPressTimes presses;
    presses.Record(9, 70000);
    // The copy arrives 31 ms later with no time; its hardware code finds the press.
    const std::optional<Tick> found = presses.Take(9, 70031);
    EXPECT_EQ(found, 70000U);
    EXPECT_EQ(presses.Size(), 0U);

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
        EXPECT_EQ(presses.Size(), c.kept) << c.name;
    }
}

TEST(KeyPressTimesTest, KeepsOnlyTheNewestPresses) {
    KeyPressTimes presses;
    presses.Record(9, 100);
    for (Tick time = 101; time < 101 + KeyPressTimes::Capacity; ++time) {
        presses.Record(36, time);
    }
    EXPECT_EQ(presses.Size(), KeyPressTimes::Capacity);
    EXPECT_EQ(presses.Take(9, 200), std::nullopt);
}

TEST(SystemTimerTest, ReadsTheDispatchedEventsTimeAndMovesTheWallClockBack) {
    SystemTimerServices timer;
    const TSystemTime before = timer.GetLocalTime();
    const Tick now = CounterNow();
    constexpr std::uint32_t AgeMs = 2000;
    const InputEventScope scope(now - AgeMs, now);
    EXPECT_EQ(timer.timeGetTime(), now - AgeMs);

    const TSystemTime moved = timer.GetLocalTime();
    const auto msOfDay = [](const TSystemTime& t) {
        return ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * 1000 + t.wMilliseconds;
    };
    constexpr int MsPerDay = 86400000;
    const int backwards = ((msOfDay(before) - msOfDay(moved)) % MsPerDay + MsPerDay) % MsPerDay;
    // The two wall-clock readings are a few ms apart at most; the event's age separates them.
    EXPECT_GE(backwards, static_cast<int>(AgeMs) - 1000);
    EXPECT_LE(backwards, static_cast<int>(AgeMs));
}

} // namespace
} // namespace quendal
