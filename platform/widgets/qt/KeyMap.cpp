// Qt keys and modifiers as the virtual-key codes and shift states handlers receive.

#include "platform/widgets/qt/KeyMap.h"

namespace quendal::qt {

namespace {

// Qt::Key_Escape is 0x01000000, so the Qt side needs a full int where 16 bits hold the virtual
// key.
struct KeyMapping {
    int qtKey;
    std::uint16_t virtualKey;
};

// Different Qt keys may share a code: Backtab gives Tab's, and Enter gives Return's. A Qt key
// listed twice would use its first row.
constexpr KeyMapping NamedKeys[] = {
    {Qt::Key_Backspace, vk::Back},
    {Qt::Key_Tab, vk::Tab},
    {Qt::Key_Backtab, vk::Tab},
    {Qt::Key_Return, vk::Return},
    {Qt::Key_Enter, vk::Return},
    {Qt::Key_Escape, vk::Escape},
    {Qt::Key_Space, vk::Space},
    {Qt::Key_Shift, vk::Shift},
    {Qt::Key_Control, vk::Control},
    {Qt::Key_Alt, vk::Menu},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, vk::Left},
    {Qt::Key_Up, vk::Up},
    {Qt::Key_Right, vk::Right},
    {Qt::Key_Down, vk::Down},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
};

} // namespace

std::uint16_t VirtualKeyFromQt(int qtKey) {
    // Letters and digits share their upper-case ASCII codes with the virtual keys.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<std::uint16_t>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) {
        // Qt numbers its function keys consecutively, so the offset from F1 carries over: F1 gives
        // 112, F5 gives 116 and F24 gives 135.
        return static_cast<std::uint16_t>(112 + (qtKey - Qt::Key_F1));
    }
    for (const auto& mapping : NamedKeys) {
        if (mapping.qtKey == qtKey) {
            return mapping.virtualKey;
        }
    }
    // Punctuation keys, for example, are in neither the ranges nor the table and end here.
    return 0;
}

// Modifiers and buttons are tested independently, so Ctrl held during a left drag yields both
// ssCtrl and ssLeft. Other inputs, such as Meta or the side buttons, leave no flag.
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    TShiftState state;
    const auto put = [&state](bool held, TShiftFlag flag) {
        if (held) {
            state.Include(flag);
        }
    };
    put(modifiers.testFlag(Qt::ShiftModifier), TShiftFlag::ssShift);
    put(modifiers.testFlag(Qt::AltModifier), TShiftFlag::ssAlt);
    put(modifiers.testFlag(Qt::ControlModifier), TShiftFlag::ssCtrl);
    put(buttons.testFlag(Qt::LeftButton), TShiftFlag::ssLeft);
    put(buttons.testFlag(Qt::RightButton), TShiftFlag::ssRight);
    put(buttons.testFlag(Qt::MiddleButton), TShiftFlag::ssMiddle);
    return state;
}

} // namespace quendal::qt
