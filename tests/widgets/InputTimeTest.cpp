// The time of the input event being dispatched: which event times are taken,
// and what the handlers read as the counter with and without one. Event times
// and the counter are scripted; the last test checks the real timer services
// take them up.

#include "platform/widgets/InputTime.h"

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
        const std::optional<Tick> outer =
            ReplaceDispatchedInputTime(UsableInputTime(c.eventTime, c.counterAtDispatch));
        EXPECT_EQ(InputEventCounter(later), c.usable.value_or(later)) << c.name;
        EXPECT_EQ(InputEventAge(later), c.usable ? Tick(later - *c.usable) : 0U) << c.name;
        ReplaceDispatchedInputTime(outer);
        EXPECT_EQ(InputEventCounter(later), later) << c.name << ": after the dispatch";
        EXPECT_EQ(InputEventAge(later), 0U) << c.name << ": after the dispatch";
    }
}

TEST(InputTimeTest, APressFromCodeReadsTheCounterNow) {
    // A test or a program pressing a button runs its handler with no input event behind it.
    EXPECT_EQ(InputEventCounter(123456), 123456U);
    EXPECT_EQ(InputEventAge(123456), 0U);
}

TEST(SystemTimerTest, ReadsTheDispatchedEventsTimeAndMovesTheWallClockBack) {
    SystemTimerServices timer;
    const TSystemTime before = timer.GetLocalTime();
    const Tick now = CounterNow();
    constexpr std::uint32_t AgeMs = 2000;
    const std::optional<Tick> outer = ReplaceDispatchedInputTime(now - AgeMs);
    const Tick read = timer.timeGetTime();
    const TSystemTime moved = timer.GetLocalTime();
    ReplaceDispatchedInputTime(outer);
    EXPECT_EQ(read, now - AgeMs);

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
