#include "tests/support/LayerAccess.h"

namespace quendal::test {

void LayerAccess::SetErrorBoxPresenter(TApplication& application,
                                       std::function<void(const ErrorBoxRequest&)> presenter) {
    application.presenter_ = std::move(presenter);
}

int LayerAccess::OutstandingPeriodRequests(const SystemTimerServices& timer) {
    return timer.outstanding_;
}

} // namespace quendal::test
