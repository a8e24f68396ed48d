#pragma once
// The one guarded call through which the layer runs every event handler, so
// that no error ever crosses the toolkit's event loop. The handler is called
// where it is given, never copied: a guarded call allocates nothing, so it
// still guards when memory has run out.

#include "platform/widgets/Types.h"

#include <concepts>
#include <utility>

namespace quendal {

/** @brief Hands the error being caught to Application->HandleException(sender). */
void HandleCaughtError(TObject* sender) noexcept;

/** @brief Runs a handler; onError runs inside the catch block of any error it raises. */
template <std::invocable Handler, std::invocable OnError>
void GuardedCall(Handler&& handler, OnError&& onError) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        std::forward<OnError>(onError)();
    }
}

/** @brief Runs a handler; any error it raises goes to Application->HandleException(sender). */
template <std::invocable Handler> void GuardedCall(TObject* sender, Handler&& handler) noexcept {
    GuardedCall(std::forward<Handler>(handler), [sender] { HandleCaughtError(sender); });
}

} // namespace quendal
