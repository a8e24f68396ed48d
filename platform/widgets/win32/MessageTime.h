#pragma once
// The time of the input a message carries, as the handlers it runs read it:
// Windows stamps its messages on the coarse system tick (GetMessageTime), not
// on the multimedia counter the stopwatch reads. Private to the backend.

#include "platform/runtime/Tick.h"
#include "platform/widgets/InputEventScope.h"
#include "platform/widgets/win32/WinApi.h"

#include <cstdint>
#include <optional>

namespace quendal::win32 {

/** @brief The system tick's step, GetTickCount's resolution: "typically in the range of 10
 *  milliseconds to 16 milliseconds", as its documentation says. */
inline constexpr std::uint32_t SystemTickMs = 16;

/** @brief True for the messages of the keyboard and the mouse, stamped with their input's
 *  time. */
[[nodiscard]] bool IsInputMessage(UINT message);

/** @brief A key or mouse message's time on the counter's clock when its handlers run more than
 *  a tick after it (see CarriedInputTime); none for one on time, and for any other message. */
[[nodiscard]] std::optional<Tick> LateInputTime(const MSG& message, Tick counterNow);

/** @brief The scope a message is dispatched in: whatever a late key or click starts takes the
 *  input's own time as its counter reading. Other messages carry no input's time and read no
 *  counter, which leaves the counter's library unloaded until a key or click. */
[[nodiscard]] InputEventScope InputScopeOf(const MSG& message);

} // namespace quendal::win32
