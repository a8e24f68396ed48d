#pragma once
// The GUI thread's message loop.

#include "platform/widgets/win32/WinApi.h"

#include <functional>

namespace quendal::win32 {

/** @brief A look at each message before it is translated and dispatched; true keeps it from
 *  both. It must handle its own errors. */
using MessagePreview = std::function<bool(const MSG& message)>;

/** @brief Work that can wait until the thread has nothing else to do. It must handle its own
 *  errors. */
using IdleWork = std::function<void()>;

/** @brief Takes messages one at a time, waiting when there are none, until WM_QUIT; returns
 *  the quit message's exit code. The first time it finds no message waiting it runs
 *  firstIdle, once: by then what the thread drew is on the screen. */
int RunMessageLoop(const MessagePreview& preview, const IdleWork& firstIdle = nullptr);

} // namespace quendal::win32
