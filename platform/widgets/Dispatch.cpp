/*
 * Keeps Application.h out of Dispatch.h by forwarding caught errors from here.
 */
#include "platform/widgets/Dispatch.h"

#include "platform/widgets/Application.h"

namespace quendal {

void HandleCaughtError(TObject* sender) noexcept {
    Application->HandleException(sender);
}

} // namespace quendal
