// The scope a backend dispatches an input event in: its handlers read
// the event's usable time, and a nested dispatch gives the outer one back.

#include "platform/widgets/InputEventScope.h"

#include "platform/widgets/InputTime.h"

#include <gtest/gtest.h>
#include <optional>

namespace quendal {
namespace {

TEST(InputEventScopeTest, AClickInsideAnEventOfItsOwnTakesThatEventsTime) {
    // Escape's key-down presses Start from code: Start reads the key's time. A nested dispatch
    // (a mouse release seen while a handler runs a modal loop) has its own time, or none, and
    // the key's time is back once it ends.
    const InputEventScope key(5000, 5020);
    EXPECT_EQ(InputEventCounter(5025), 5000U);
    {
        const InputEventScope release(5030, 5040);
        EXPECT_EQ(InputEventCounter(5041), 5030U);
        EXPECT_EQ(InputEventAge(5041), 11U);
    }
    {
        const InputEventScope synthetic(std::nullopt, 5050);
        EXPECT_EQ(InputEventCounter(5051), 5051U);
    }
    EXPECT_EQ(InputEventCounter(5060), 5000U);
}

} // namespace
} // namespace quendal
