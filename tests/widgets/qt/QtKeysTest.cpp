// Qt's keys and modifiers as the virtual-key codes and shift states that
// handlers receive.

#include "platform/widgets/qt/KeyMap.h"

#include <gtest/gtest.h>

using namespace quendal;

namespace {

struct KeyCase {
    const char* name;
    Qt::Key qtKey;
    std::uint16_t virtualKey;
};

// Several Qt keys may share one code: Return and keypad Enter both give 13, Tab and Backtab both
// give 9, so the code alone does not tell a handler which of the two was pressed. The last row
// pins the result for a key without a mapping, which is 0.
constexpr KeyCase KeyCases[] = {
    {"Escape", Qt::Key_Escape, 27},
    {"Return", Qt::Key_Return, 13},
    {"keypad Enter", Qt::Key_Enter, 13},
    {"Tab", Qt::Key_Tab, 9},
    {"Backtab", Qt::Key_Backtab, 9},
    {"Space", Qt::Key_Space, 32},
    {"A", Qt::Key_A, 65},
    {"8", Qt::Key_8, 56},
    {"F1", Qt::Key_F1, 112},
    {"Left", Qt::Key_Left, 37},
    {"unmapped", Qt::Key_Launch0, 0},
};

TEST(QtKeys, VirtualKeyFromQt) {
    for (const KeyCase& row : KeyCases) {
        EXPECT_EQ(qt::VirtualKeyFromQt(row.qtKey), row.virtualKey) << row.name;
    }
}

TEST(QtKeys, ShiftStateFromQt) {
    const TShiftState state =
        qt::ShiftStateFromQt(Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton);
    EXPECT_TRUE(state.Contains(TShiftFlag::ssShift));
    EXPECT_TRUE(state.Contains(TShiftFlag::ssCtrl));
    EXPECT_TRUE(state.Contains(TShiftFlag::ssLeft));
    EXPECT_FALSE(state.Contains(TShiftFlag::ssAlt));
    // No modifier and no button must give exactly the empty set, which also catches a flag the
    // checks above do not name.
    EXPECT_TRUE(qt::ShiftStateFromQt(Qt::NoModifier, Qt::NoButton) == TShiftState());
}

} // namespace
