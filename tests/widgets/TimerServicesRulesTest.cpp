// The shared part of the system's timer services on a backend of the test's
// own (this file defines what TimerServices.cpp of a backend defines): which
// period requests reach the system and are given back to it, which period the
// wall clock's tolerance is asked for, and the clocks it reads.

#include "platform/widgets/InputTime.h"
#include "platform/widgets/TimerServices.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quendal {
namespace {

// What the scripted system answers, and what it was asked.
struct ScriptedSystem {
    std::set<std::uint32_t> refusedPeriods;
    std::vector<std::string> calls;
    Tick counter = 0;
    TSystemTime clock{2024, 5, 17, 10, 51, 28, 350};
    std::optional<Tick> ageAsked;
};

ScriptedSystem scripted;

// The step the backend gives shows which held period it was asked about: none gives 1000.
constexpr std::uint32_t StepWithoutPeriod = 1000;

} // namespace

bool SystemTimerServices::RequestPeriod(std::uint32_t periodMs) {
    scripted.calls.push_back("request " + std::to_string(periodMs));
    return scripted.refusedPeriods.count(periodMs) == 0;
}

void SystemTimerServices::ReleasePeriod(std::uint32_t periodMs) {
    scripted.calls.push_back("release " + std::to_string(periodMs));
}

TSystemTime SystemTimerServices::LocalTimeBefore(Tick ageMs) {
    scripted.ageAsked = ageMs;
    return scripted.clock;
}

std::uint32_t SystemTimerServices::WallClockStepMs(std::optional<std::uint32_t> heldPeriodMs) {
    return heldPeriodMs.value_or(StepWithoutPeriod);
}

Tick CounterNow() {
    return scripted.counter;
}

namespace {

class TimerServicesRules : public ::testing::Test {
protected:
    void SetUp() override { scripted = {}; }
    SystemTimerServices timer;
};

TEST_F(TimerServicesRules, ReleasesOnlyWhatWasRequested) {
    struct Step {
        bool begin;
        std::uint32_t periodMs;
    };
    constexpr Step Begin1{true, 1}, End1{false, 1}, Begin5{true, 5}, End5{false, 5}, End2{false, 2},
        Begin0{true, 0}, End0{false, 0};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> systemCalls;
    };
    const Case cases[] = {
        {"a matched pair", {Begin1, End1}, {"request 1", "release 1"}},
        {"a release without a request", {End1}, {}},
        {"one release too many", {Begin1, End1, End1}, {"request 1", "release 1"}},
        {"a release of another period", {Begin1, End2, End1}, {"request 1", "release 1"}},
        {"two periods, given back crosswise",
         {Begin1, Begin5, End1, End5},
         {"request 1", "request 5", "release 1", "release 5"}},
        {"a refused request is still given back", {Begin0, End0}, {"request 0", "release 0"}},
    };
    for (const Case& c : cases) {
        scripted = {};
        scripted.refusedPeriods = {0};
        SystemTimerServices services;
        for (const Step& step : c.steps) {
            if (step.begin) {
                services.timeBeginPeriod(step.periodMs);
            } else {
                services.timeEndPeriod(step.periodMs);
            }
        }
        EXPECT_EQ(scripted.calls, c.systemCalls) << c.name;
    }
}

TEST_F(TimerServicesRules, ToleranceIsTheCutToTheMsAndTheFinestPeriodTheSystemTook) {
    scripted.refusedPeriods = {0};
    EXPECT_EQ(timer.WallClockToleranceMs(), 1 + StepWithoutPeriod) << "nothing held";
    timer.timeBeginPeriod(0);
    EXPECT_EQ(timer.WallClockToleranceMs(), 1 + StepWithoutPeriod) << "a refused request";
    timer.timeBeginPeriod(5);
    EXPECT_EQ(timer.WallClockToleranceMs(), 6U) << "5 ms held";
    timer.timeBeginPeriod(1);
    EXPECT_EQ(timer.WallClockToleranceMs(), 2U) << "5 and 1 ms held";
    timer.timeEndPeriod(1);
    EXPECT_EQ(timer.WallClockToleranceMs(), 6U) << "1 ms given back";
    timer.timeEndPeriod(5);
    timer.timeEndPeriod(0);
    EXPECT_EQ(timer.WallClockToleranceMs(), 1 + StepWithoutPeriod) << "all given back";
}

TEST_F(TimerServicesRules, ClocksReadAtTheDispatchedInputsTime) {
    scripted.counter = 70000;
    EXPECT_EQ(timer.timeGetTime(), 70000U);
    EXPECT_EQ(timer.GetLocalTime(), scripted.clock);
    EXPECT_EQ(scripted.ageAsked, 0U);
    const std::optional<Tick> outer = ReplaceDispatchedInputTime(69950);
    EXPECT_EQ(timer.timeGetTime(), 69950U);
    (void)timer.GetLocalTime();
    EXPECT_EQ(scripted.ageAsked, 50U);
    ReplaceDispatchedInputTime(outer);
}

} // namespace
} // namespace quendal
