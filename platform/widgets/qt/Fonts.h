#pragma once
// Fonts on Qt: the layout's face made available, and the cell height the
// layout's numbers were measured with.

#include <QFont>

namespace quendal {

/** @brief Makes the layout's face available when its files exist outside fontconfig. */
void RegisterLayoutFonts();

/** @brief The font's cell height in pixels (ascent plus descent from the OS/2 table's
 *  usWinAscent/usWinDescent, each rounded), as the layout's numbers count it. */
int CellHeight(const QFont& font);

} // namespace quendal
