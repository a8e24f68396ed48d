#pragma once
// What the tests read or replace inside the window layer that the program
// itself never does: the layer's classes befriend LayerAccess, and nothing
// else reaches these parts.

#include "platform/widgets/Application.h"
#include "platform/widgets/TimerServices.h"

#include <functional>

namespace quendal::test {

/** @brief The tests' reach into the layer's private state. */
struct LayerAccess {
    /** @brief Routes the application's error boxes to another presenter; empty restores the
     *  system's box. */
    static void SetErrorBoxPresenter(TApplication& application,
                                     std::function<void(const ErrorBoxRequest&)> presenter);
    /** @brief Period requests made with timeBeginPeriod and not yet given back. */
    [[nodiscard]] static int OutstandingPeriodRequests(const SystemTimerServices& timer);
};

/** @brief Routes the application's error boxes to a test's presenter; empty restores the
 *  system's box. */
inline void SetErrorBoxPresenter(std::function<void(const ErrorBoxRequest&)> presenter) {
    LayerAccess::SetErrorBoxPresenter(*Application, std::move(presenter));
}

/** @brief Period requests the timer was given and has not given back. */
[[nodiscard]] inline int OutstandingPeriodRequests(const SystemTimerServices& timer) {
    return LayerAccess::OutstandingPeriodRequests(timer);
}

} // namespace quendal::test
