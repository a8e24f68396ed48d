#pragma once
// Fonts on Qt: the layer's fonts as Qt's, and the cell height the layout's
// numbers were measured with.

#include "platform/widgets/Types.h"

#include <QFont>

namespace quendal::qt {

/** @brief The Qt font of a layer font (face, pixel height, weight, smoothing). */
QFont ToQFont(const TFont& font);

/** @brief The font's cell height in pixels (ascent plus descent from the OS/2 table's
 *  usWinAscent/usWinDescent, each rounded), as the layout's numbers count it. */
int CellHeight(const QFont& font);

} // namespace quendal::qt
