// The time a message's handlers read: a key or mouse message handled more
// than a tick after its input carries its own time over to the counter, on
// messages made here with the times of the system's own tick.

#include "platform/widgets/win32/MessageTime.h"

#include <gtest/gtest.h>
#include <optional>

namespace quendal::win32 {
namespace {

TEST(Win32MessageTime, LateKeysAndClicksAreTimedByTheirInput) {
    struct Case {
        const char* name;
        UINT kind;
        DWORD ageMs;
        bool carried;
    };
    constexpr Case cases[] = {
        {"a key on time", WM_KEYDOWN, 0, false},
        {"a key a tick late", WM_KEYDOWN, SystemTickMs, false},
        {"a key just over a tick late", WM_KEYDOWN, SystemTickMs + 1, true},
        {"a key held up", WM_KEYDOWN, 2000, true},
        {"a system key held up", WM_SYSKEYDOWN, 2000, true},
        {"a button's release held up", WM_LBUTTONUP, 2000, true},
        {"a space bar's release held up", WM_KEYUP, 2000, true},
        {"a late message of another kind", WM_PAINT, 2000, false},
        {"a late timer", WM_TIMER, 2000, false},
    };
    constexpr Tick Counter = 9000000;
    for (const Case& c : cases) {
        // The message's time is set against the tick read before it is handled; should the tick
        // move on meanwhile, the row is tried again, so that its age is the one given.
        bool checked = false;
        for (int attempt = 0; attempt < 10 && !checked; ++attempt) {
            MSG message{};
            message.message = c.kind;
            const DWORD before = GetTickCount();
            message.time = static_cast<LONG>(before - c.ageMs);
            const std::optional<Tick> time = LateInputTime(message, Counter);
            if (GetTickCount() != before) {
                continue;
            }
            EXPECT_EQ(time, c.carried ? std::optional<Tick>(Counter - c.ageMs) : std::nullopt)
                << c.name;
            checked = true;
        }
        EXPECT_TRUE(checked) << c.name << ": the tick never stood still";
    }
}

} // namespace
} // namespace quendal::win32
