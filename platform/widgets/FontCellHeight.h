#pragma once
// A TrueType face's cell height at a pixel size by its Windows metrics, the
// height the layout gives a line of text in the faces the program brings.

#include <optional>
#include <string_view>

namespace quendal {

/** @brief A face's Windows ascent and descent (OS/2 usWinAscent, usWinDescent) and its
 *  units per em (head unitsPerEm). */
struct WindowsFaceMetrics {
    int Ascent = 0;
    int Descent = 0;
    int UnitsPerEm = 0;

    /** @brief The ascent and the descent, each scaled to the pixel size and rounded, added. */
    [[nodiscard]] int CellHeight(double pixels) const;
};

/** @brief The metrics from a face's OS/2 and head tables (each from its start); none when a
 *  table is too short for them or the face gives no units per em. */
std::optional<WindowsFaceMetrics> ReadWindowsFaceMetrics(std::string_view os2,
                                                         std::string_view head);

} // namespace quendal
