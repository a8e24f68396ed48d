#pragma once
// The text a message box shows for a message of any length: broken into lines
// that fit the box's text area and, when they would not all fit, shortened in
// the middle. The message itself is never changed; only what is shown.

#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace quendal {

/** @brief The room a box has for its text: the widest line, in the units of an AdvanceOf,
 *  and the most lines. */
struct TextArea {
    int Width = 0;
    int Lines = 0;
};

/** @brief What the error box's text area follows from: the screen's room for windows (its work
 *  area) and the box's own measures, in pixels. */
struct ErrorBoxMeasures {
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    /** @brief 96 where the toolkit's pixels do not grow with the screen's resolution. */
    int PixelsPerInch = 96;
    /** @brief What the box puts beside its text on a line: icon, margins, frame. */
    int BesideText = 0;
    /** @brief From one line of the text to the next. */
    double LineHeight = 1;
    /** @brief The widest line the system's box shows without breaking it again itself. */
    int TextColumn = std::numeric_limits<int>::max();
};

/** @brief The error box's room for its text on both systems: the box at most half the screen
 *  wide and 500 pixels at 96 per inch (the widest the toolkits' boxes keep a text's own lines),
 *  the text at most half the screen high, so that the whole box stays well inside the screen;
 *  never under one pixel or one line. */
TextArea ErrorBoxTextArea(const ErrorBoxMeasures& box);

/** @brief The advance width of one Unicode code point, in the text area's units. */
using AdvanceOf = std::function<int(char32_t)>;

/** @brief The width of one line as the toolkit draws it, shaped as a whole, in the units of
 *  an AdvanceOf. */
using LineWidthOf = std::function<int(std::u16string_view)>;

/** @brief The horizontal ellipsis that marks where a shortened text leaves out its middle. */
inline constexpr char16_t Ellipsis = u'\u2026';

/** @brief The text broken into lines of at most area.Width (after the last space that fits,
 *  else between code points; a line feed always breaks): the whole text when it fits in
 *  area.Lines lines, otherwise its first and last lines around a middle line that holds "…";
 *  never splits a surrogate pair. A code point narrower than one unit counts as one. */
std::u16string FittedText(std::u16string_view text, TextArea area, const AdvanceOf& advance);

/** @brief The text a message box shows in lines at most area.Width wide as drawn: FittedText
 *  with room for the space that may hang at a line's end, fitted again in a narrower area
 *  (by the excess, at least by narrowStep) while a line drawn as a whole comes out wider than
 *  measured code point by code point, at most three times. Each distinct code point is
 *  measured once, and counts as at least half of narrowStep. */
std::u16string FittedBoxText(std::u16string_view text, TextArea area, const AdvanceOf& measure,
                             const LineWidthOf& lineWidth, int narrowStep);

} // namespace quendal
