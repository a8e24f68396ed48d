#pragma once
// The main window's layout: its own settings and its nineteen controls, in
// creation order, at 96 pixels per inch.

#include "platform/widgets/Layout.h"

#include <span>

namespace quendal {

/** @brief The main window's own settings. */
const TFormSpec& Form1Settings();

/** @brief The main window's controls in creation order. */
std::span<const TControlSpec> Form1Controls();

} // namespace quendal
