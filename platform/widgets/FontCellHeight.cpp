#include "platform/widgets/FontCellHeight.h"

#include "platform/widgets/FontFileWeight.h"

#include <cmath>
#include <cstddef>

namespace quendal {

int WindowsFaceMetrics::CellHeight(double pixels) const {
    const auto scaled = [&](int units) {
        return static_cast<int>(std::lround(units * pixels / UnitsPerEm));
    };
    return scaled(Ascent) + scaled(Descent);
}

std::optional<WindowsFaceMetrics> ReadWindowsFaceMetrics(std::string_view os2,
                                                         std::string_view head) {
    constexpr std::size_t WinAscentOffset = 74;
    constexpr std::size_t WinDescentOffset = 76;
    constexpr std::size_t UnitsPerEmOffset = 18;
    if (os2.size() < WinDescentOffset + 2 || head.size() < UnitsPerEmOffset + 2) {
        return std::nullopt;
    }
    const WindowsFaceMetrics metrics{ReadBigEndian16(os2, WinAscentOffset),
                                     ReadBigEndian16(os2, WinDescentOffset),
                                     ReadBigEndian16(head, UnitsPerEmOffset)};
    if (metrics.UnitsPerEm == 0) {
        return std::nullopt;
    }
    return metrics;
}

} // namespace quendal
