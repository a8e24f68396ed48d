/*
 * Checks which fonts GDI is asked for and how text measures in them. The tests make fonts with
 * MakeFont, then either read the request back from the font or measure text with it. Request and
 * outcome are checked separately, because GDI silently puts another face in place of one that is
 * not installed. The expected heights therefore hold only where Tahoma is present.
 */
#include "platform/widgets/win32/Fonts.h"

#include "platform/widgets/win32/WideText.h"

#include <array>
#include <gtest/gtest.h>

namespace quendal::win32 {
namespace {

// The face GDI actually chose for the font.
std::u16string FaceName(HFONT font) {
    // GetTextFaceW reports on the font selected into a device context, so a memory context is made
    // just for the question. The previous object is selected again before the context is deleted,
    // because a font should not be freed while it is still selected.
    const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    std::array<wchar_t, LF_FACESIZE> name{};
    const int length = GetTextFaceW(dc, static_cast<int>(name.size()), name.data());
    (void)SelectObject(dc, previous);
    (void)DeleteDC(dc);
    return length <= 0 ? std::u16string() : FromWide(name.data());
}

constexpr char16_t Face[] = u"Tahoma";

// GetObjectW gives back the values the font was requested with, not those of the face GDI matched;
// FaceName answers that second question. The return value is the number of bytes written, so
// anything but the full size is a failure.
LOGFONTW DescriptionOf(HFONT font) {
    LOGFONTW description{};
    EXPECT_EQ(GetObjectW(font, sizeof(description), &description),
              static_cast<int>(sizeof(description)));
    return description;
}

TEST(Win32Fonts, AsksForTheCharacterHeightWeightQualityAndCharset) {
    struct Case {
        const char* name;
        int pixelHeight;
        bool bold;
        TFontQuality quality;
        LONG weight;
        BYTE lfQuality;
    };
    constexpr Case cases[] = {
        {"window font", 11, false, TFontQuality::fqDefault, FW_NORMAL, DEFAULT_QUALITY},
        {"label font", 16, false, TFontQuality::fqDefault, FW_NORMAL, DEFAULT_QUALITY},
        {"bold label", 16, true, TFontQuality::fqDefault, FW_BOLD, DEFAULT_QUALITY},
        {"ClearType label", 16, true, TFontQuality::fqClearTypeNatural, FW_BOLD,
         CLEARTYPE_NATURAL_QUALITY},
    };
    for (const Case& c : cases) {
        const FontHandle font = MakeFont(Face, c.pixelHeight, c.bold, c.quality);
        ASSERT_NE(font, nullptr) << c.name;
        const LOGFONTW description = DescriptionOf(font.get());
        // A negative lfHeight asks for the character height, a positive one for the height of the
        // whole cell. The window font's 11 is thus requested as -11, and its cell comes out 13
        // pixels high in the next test.
        EXPECT_EQ(description.lfHeight, -c.pixelHeight) << c.name;
        EXPECT_EQ(description.lfWeight, c.weight) << c.name;
        EXPECT_EQ(description.lfQuality, c.lfQuality) << c.name;
        EXPECT_EQ(description.lfCharSet, DEFAULT_CHARSET) << c.name;
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(description.lfFaceName)), Face)
            << c.name;
    }
}

// The layout was measured with this face: the window font's cell and "0" are 13 pixels
// high, and a 16-pixel label's cell is 19 (the auto-sized labels' height).
TEST(Win32Fonts, MeasuresTheLayoutsHeights) {
    struct Case {
        const char* name;
        int pixelHeight;
        bool bold;
        int cellHeight;
        int textHeight;
    };
    constexpr Case cases[] = {
        {"window font", 11, false, 13, 13},
        {"label font", 16, false, 19, 19},
        {"bold label font", 16, true, 19, 19},
    };
    for (const Case& c : cases) {
        const FontHandle font = MakeFont(Face, c.pixelHeight, c.bold, TFontQuality::fqDefault);
        // Checking the face first explains the height mismatches that a substituted font would
        // cause in the next two lines.
        EXPECT_EQ(FaceName(font.get()), Face) << c.name << ": the face is not installed";
        // Empty text still has the height of a cell, although its width is 0.
        EXPECT_EQ(TextExtent(font.get(), u"").Height, c.cellHeight) << c.name;
        EXPECT_EQ(TextHeight(font.get()), c.textHeight) << c.name;
    }
}

TEST(Win32Fonts, MeasuresTextWidthsInTheFont) {
    const FontHandle regular = MakeFont(Face, 16, false, TFontQuality::fqDefault);
    const FontHandle bold = MakeFont(Face, 16, true, TFontQuality::fqDefault);
    EXPECT_EQ(TextExtent(regular.get(), u"").Width, 0);
    const int width = TextExtent(regular.get(), u"Start time").Width;
    // Exactly double: joining the two halves must add or lose no pixel. The checks after it
    // compare widths only by order, so they do not depend on exact glyph sizes.
    EXPECT_EQ(TextExtent(regular.get(), u"Start timeStart time").Width, 2 * width);
    EXPECT_GT(TextExtent(bold.get(), u"Start time").Width, width);
    EXPECT_LT(TextExtent(regular.get(), u"Start").Width, width);
}

TEST(Win32Fonts, ScreenIsAtTheLayoutsPixelsPerInch) {
    // Wine reports 96 for every process; on Windows the value follows the display's setting.
    EXPECT_EQ(ScreenPixelsPerInch(), 96);
}

} // namespace
} // namespace quendal::win32
