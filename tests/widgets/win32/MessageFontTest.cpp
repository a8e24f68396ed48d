// The Japanese messages are readable in the error box: its font, the system's message font
// (Tahoma), has no Japanese glyphs of its own, and draws them through its font link. Where the
// link names no Japanese face, every such character draws the same missing-glyph box.

#include "platform/runtime/Messages.h"
#include "platform/widgets/win32/WinApi.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace quendal::win32 {
namespace {

constexpr int Side = 48; // pixels, room for one character of the message font

/** @brief One character drawn black on white in a memory device context, as pixels. */
class CharacterCanvas {
public:
    explicit CharacterCanvas(const LOGFONTW& description)
        : dc_(CreateCompatibleDC(nullptr)), font_(CreateFontIndirectW(&description)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = Side;
        info.bmiHeader.biHeight = -Side; // top-down rows
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        previousBitmap_ = SelectObject(dc_, bitmap_);
        previousFont_ = SelectObject(dc_, font_);
    }
    ~CharacterCanvas() {
        (void)SelectObject(dc_, previousFont_);
        (void)SelectObject(dc_, previousBitmap_);
        (void)DeleteObject(bitmap_);
        (void)DeleteObject(font_);
        (void)DeleteDC(dc_);
    }
    CharacterCanvas(const CharacterCanvas&) = delete;
    CharacterCanvas& operator=(const CharacterCanvas&) = delete;

    [[nodiscard]] bool Ready() const { return bits_ != nullptr && font_ != nullptr; }

    [[nodiscard]] std::vector<std::uint32_t> Drawn(wchar_t character) {
        const RECT all{0, 0, Side, Side};
        (void)FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        (void)SetTextColor(dc_, RGB(0, 0, 0));
        (void)SetBkMode(dc_, TRANSPARENT);
        (void)TextOutW(dc_, 4, 4, &character, 1);
        (void)GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits_);
        return {pixels, pixels + Side * Side};
    }

private:
    HDC dc_;
    HFONT font_;
    HBITMAP bitmap_ = nullptr;
    void* bits_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
};

TEST(Win32MessageFont, DrawsEveryJapaneseCharacterOfTheMessagesAsItsOwnGlyph) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    CharacterCanvas canvas(metrics.lfMessageFont);
    ASSERT_TRUE(canvas.Ready());
    const std::u16string text =
        MessageText(MessageId::Overflow) + MessageText(MessageId::InvalidOp);
    std::set<char16_t> characters;
    std::set<std::vector<std::uint32_t>> images;
    const std::vector<std::uint32_t> blank = canvas.Drawn(L' ');
    for (const char16_t character : text) {
        if (character > u'\x7F' && characters.insert(character).second) {
            const auto image = canvas.Drawn(static_cast<wchar_t>(character));
            EXPECT_NE(image, blank)
                << "U+" << std::hex << static_cast<unsigned>(character) << " draws nothing";
            images.insert(image);
        }
    }
    EXPECT_EQ(images.size(), characters.size())
        << "characters that draw alike (the missing-glyph box): the message font's link "
           "names no Japanese face";
}

} // namespace
} // namespace quendal::win32
