#include "platform/widgets/win32/Colors.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace quendal::win32 {

namespace {

// The colours a TColor stands for: the user's system colours, or fixed ones.
struct ColorEntry {
    TColor Color;
    int SystemIndex; ///< GetSysColor's index, or NoSystemColor
    COLORREF Fixed;
};

constexpr int NoSystemColor = -1;
constexpr std::size_t WindowTextEntry = 2;

// clang-format off
constexpr ColorEntry Colors[] = {
    {TColor::clBtnFace, COLOR_BTNFACE, 0},
    {TColor::clWindow, COLOR_WINDOW, 0},
    {TColor::clWindowText, COLOR_WINDOWTEXT, 0},
    {TColor::clRed, NoSystemColor, RGB(255, 0, 0)},
    {TColor::clBlue, NoSystemColor, RGB(0, 0, 255)},
};
// clang-format on
static_assert(Colors[WindowTextEntry].Color == TColor::clWindowText);

// The colour's entry; the window text's for a value that names no colour.
std::size_t EntryOf(TColor color) {
    for (std::size_t index = 0; index < std::size(Colors); ++index) {
        if (Colors[index].Color == color) {
            return index;
        }
    }
    return WindowTextEntry;
}

} // namespace

COLORREF ColorRefOf(TColor color) {
    const ColorEntry& entry = Colors[EntryOf(color)];
    return entry.SystemIndex != NoSystemColor ? GetSysColor(entry.SystemIndex) : entry.Fixed;
}

HBRUSH BrushOf(TColor color) {
    const std::size_t index = EntryOf(color);
    if (Colors[index].SystemIndex != NoSystemColor) {
        return GetSysColorBrush(Colors[index].SystemIndex);
    }
    // The brushes of the fixed colours are made once, for the life of the process.
    static const auto fixedBrushes = [] {
        std::array<HBRUSH, std::size(Colors)> brushes{};
        for (std::size_t entry = 0; entry < std::size(Colors); ++entry) {
            if (Colors[entry].SystemIndex == NoSystemColor) {
                brushes[entry] = CreateSolidBrush(Colors[entry].Fixed);
            }
        }
        return brushes;
    }();
    return fixedBrushes[index];
}

} // namespace quendal::win32
