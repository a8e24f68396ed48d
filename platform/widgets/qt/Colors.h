#pragma once
// The layer's colours on Qt.

#include "platform/widgets/Types.h"

#include <QColor>
#include <QPalette>

namespace quendal::qt {

/** @brief The colour a TColor stands for in the given palette. */
QColor ColorOf(TColor color, const QPalette& palette);

} // namespace quendal::qt
