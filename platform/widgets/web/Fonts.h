#pragma once
// Fonts on the page: the faces the program brings along, their cell heights
// by the same rule as the other backends', and the font of an element.

#include "platform/widgets/Types.h"

#include <string_view>

namespace quendal::web {

/** @brief Gives the element the font: face, character height, weight and colour. */
void ApplyFont(int element, const TFont& font);

/** @brief The advance of the text in the font, rounded, and the font's cell height. */
[[nodiscard]] TSize TextExtentIn(const TFont& font, std::u16string_view text);

/** @brief The font's cell height: from the face's own Windows ascent and descent for a face
 *  the program brought along, as the system's text measures them elsewhere; otherwise the
 *  ascent and descent the browser lays the font out with. */
[[nodiscard]] int CellHeight(const TFont& font);

/** @brief True when the page draws the face itself, not a stand-in. */
[[nodiscard]] bool FaceDrawn(std::u16string_view face);

} // namespace quendal::web
