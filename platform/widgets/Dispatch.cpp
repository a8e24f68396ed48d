#include "platform/widgets/Dispatch.h"

#include "platform/widgets/Application.h"

namespace quendal {

void GuardedCall(TObject* sender, const std::function<void()>& handler) noexcept {
    GuardedCall(handler, [sender] { Application->HandleException(sender); });
}

void GuardedCall(const std::function<void()>& handler,
                 const std::function<void()>& onError) noexcept {
    try {
        handler();
    } catch (...) {
        onError();
    }
}

} // namespace quendal
