#pragma once
// Qt keys and modifiers as the virtual-key codes and shift states handlers receive.

#include "platform/widgets/Types.h"

#include <Qt>
#include <cstdint>

namespace quendal::qt {

/** @brief The virtual-key code of a Qt key; 0 for keys without one. */
std::uint16_t VirtualKeyFromQt(int qtKey);

/** @brief The shift state of Qt keyboard modifiers and mouse buttons. */
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace quendal::qt
