#pragma once
// The one guarded call through which the layer runs every event handler, so
// that no error ever crosses the toolkit's event loop.

#include "platform/widgets/Types.h"

#include <functional>

namespace quendal {

/** @brief Runs a handler; any error it raises goes to Application->HandleException(sender). */
void GuardedCall(TObject* sender, const std::function<void()>& handler) noexcept;

/** @brief Runs a handler; onError runs inside the catch block of any error it raises. */
void GuardedCall(const std::function<void()>& handler,
                 const std::function<void()>& onError) noexcept;

} // namespace quendal
