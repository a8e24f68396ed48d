/*
 * Carries out the tests' access to private members: one function replaces the application's error
 * box presenter, the other counts the timer's requests.
 */
#include "tests/support/LayerAccess.h"

namespace quendal::test {

void LayerAccess::SetErrorBoxPresenter(TApplication& application,
                                       std::function<void(const ErrorBoxRequest&)> presenter) {
    application.presenter_ = std::move(presenter);
}

int LayerAccess::OutstandingPeriodRequests(const SystemTimerServices& timer) {
    return static_cast<int>(timer.requests_.size());
}

} // namespace quendal::test
