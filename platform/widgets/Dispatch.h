#pragma once
// The one guarded call through which the layer runs every event handler, so
// that no error ever crosses the toolkit's event loop.

#include "platform/widgets/Types.h"

#include <functional>

namespace quendal {

/** @brief Runs a handler; any error it raises goes to Application->HandleException(sender). */
void GuardedCall(TObject* sender, const std::function<void()>& handler) noexcept;

} // namespace quendal
