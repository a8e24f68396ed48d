#pragma once
// Font helpers: the layout's face and the cell height the layout's numbers
// were measured with.

#include <QFont>
#include <QString>

namespace quendal {

/** @brief The face the layout was drawn with. */
QString LayoutFaceName();

/** @brief Makes the layout's face available when its files exist outside fontconfig. */
void RegisterLayoutFonts();

/** @brief A font of the given face at a character (em) height in pixels. */
QFont MakeFont(const QString& face, int pixelHeight, bool bold);

/** @brief The font's cell height in pixels (ascent plus descent from the OS/2 table's
 *  usWinAscent/usWinDescent, each rounded), as the layout's numbers count it. */
int CellHeight(const QFont& font);

/** @brief The height of the text "0" in the font, which the layout's scaling compares. */
int TextHeight(const QFont& font);

} // namespace quendal
