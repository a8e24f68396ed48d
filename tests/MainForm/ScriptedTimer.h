#pragma once
// A counter and wall clock that move only when a test says so, recording the
// calls made to them.

#include "platform/runtime/MMSystem.h"

#include <string>
#include <vector>

namespace quendal::test {

/** @brief Scripted timer services: exact readings, recorded calls. */
class ScriptedTimer final : public ITimerServices {
public:
    void timeBeginPeriod(std::uint32_t periodMs) override {
        calls.emplace_back("begin" + std::to_string(periodMs));
        ++begun;
    }
    void timeEndPeriod(std::uint32_t periodMs) override {
        calls.emplace_back("end" + std::to_string(periodMs));
        ++ended;
    }
    Tick timeGetTime() override {
        calls.emplace_back("counter");
        return counter;
    }
    TSystemTime GetLocalTime() override {
        calls.emplace_back("clock");
        return wallClock;
    }
    // A question with no effect on the timers: not one of the recorded calls.
    std::uint32_t WallClockToleranceMs() override { return toleranceMs; }

    /** @brief Moves the counter on by ms, wrapping like the real one. */
    void Advance(std::uint32_t ms) { counter += ms; }

    Tick counter = 0;
    TSystemTime wallClock{2024, 5, 17, 10, 51, 28, 350};
    std::uint32_t toleranceMs = 1;
    int begun = 0;
    int ended = 0;
    std::vector<std::string> calls;
};

} // namespace quendal::test
