/*
 * Keeps whatever a handler throws from reaching its caller.
 */
#include "platform/widgets/Dispatch.h"

#include "platform/widgets/Application.h"

namespace quendal {

void GuardedCall(TObject* sender, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (...) {
        // An exception escaping from here would hit noexcept and terminate the program.
        Application->HandleException(sender);
    }
}

} // namespace quendal
