// The time of the input event being dispatched: which event times are taken,
// how one stamped on a coarser clock is carried over to the counter, and what
// the handlers read as the counter with and without one. Event times and the
// counter are scripted; the last test checks the real timer services take
// them up.

#include "platform/widgets/InputTime.h"

#include "platform/widgets/InputEventScope.h"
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

// Windows' message time, on a clock that moves on 16 ms at a time, carried over to the counter.
constexpr std::uint32_t TickMs = 16;

struct CarriedCase {
    const char* name;
    Tick inputTime, inputClockNow, counterNow;
    std::optional<Tick> carried; // the handlers' reading in a dispatch scope; none: the counter
};

constexpr CarriedCase CarriedCases[] = {
    {"on time", 500000, 500000, 7000000, std::nullopt},
    {"a tick late: on time as far as the clock tells", 500000, 500000 + TickMs, 7000000,
     std::nullopt},
    {"just over a tick late", 500000, 500000 + TickMs + 1, 7000000, 7000000 - TickMs - 1},
    {"held up for two seconds", 500000, 502000, 7000000, 7000000 - 2000},
    {"held up as long as still taken", 500000, 500000 + MaxInputEventAgeMs, 7000000,
     7000000 - MaxInputEventAgeMs},
    {"held up too long", 500000, 500000 + MaxInputEventAgeMs + 1, 7000000, std::nullopt},
    {"the message clock wraps", Wrap - 10, 1990, 7000000, 7000000 - 2001},
    {"the counter wraps", 500000, 502000, 1500, Wrap - 499},
    {"both wrap", Wrap - 10, 1990, 1500, Wrap - 500},
    {"an input from the message clock's future", 502000, 500000, 7000000, std::nullopt},
};

TEST(InputTimeTest, ALateInputOnACoarseClockIsCarriedOverToTheCounter) {
    for (const CarriedCase& c : CarriedCases) {
        const std::optional<Tick> carried =
            CarriedInputTime(c.inputTime, c.inputClockNow, c.counterNow, TickMs);
        const InputEventScope scope(carried, c.counterNow);
        EXPECT_EQ(InputEventCounter(c.counterNow), c.carried.value_or(c.counterNow)) << c.name;
        // The wall clock is moved back by the same age: the two readings stay together.
        EXPECT_EQ(InputEventAge(c.counterNow), c.carried ? Tick(c.counterNow - *c.carried) : 0U)
            << c.name;
    }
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
