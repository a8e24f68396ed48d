#include "platform/widgets/win32/Fonts.h"

#include "platform/widgets/win32/WideText.h"

#include <algorithm>
#include <array>
#include <string>

namespace quendal::win32 {

namespace {

// The screen's device context with a font selected, both given back on leaving.
class ScreenFontContext {
public:
    explicit ScreenFontContext(HFONT font)
        : dc_(GetDC(nullptr)), previous_(SelectObject(dc_, font)) {}
    ~ScreenFontContext() {
        (void)SelectObject(dc_, previous_);
        (void)ReleaseDC(nullptr, dc_);
    }
    ScreenFontContext(const ScreenFontContext&) = delete;
    ScreenFontContext& operator=(const ScreenFontContext&) = delete;

    [[nodiscard]] HDC Dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ previous_;
};

SIZE TextExtent(HFONT font, std::u16string_view text) {
    const ScreenFontContext context(font);
    const std::wstring wide = Wide(text);
    SIZE extent{};
    (void)GetTextExtentPoint32W(context.Dc(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    return extent;
}

} // namespace

FontHandle MakeFont(std::u16string_view face, int pixelHeight, bool bold, FontQuality quality) {
    LOGFONTW description{};
    // A negative height asks for the character height, not the cell height.
    description.lfHeight = -pixelHeight;
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality =
        quality == FontQuality::ClearTypeNatural ? CLEARTYPE_NATURAL_QUALITY : DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring name = Wide(face.substr(0, LF_FACESIZE - 1));
    std::copy(name.begin(), name.end(), std::begin(description.lfFaceName));
    return FontHandle(CreateFontIndirectW(&description));
}

FontHandle MakeFont(const TFont& font) {
    const FontQuality quality = font.Quality == TFontQuality::fqClearTypeNatural
                                    ? FontQuality::ClearTypeNatural
                                    : FontQuality::Default;
    return MakeFont(font.Name, font.Height, font.Bold, quality);
}

std::u16string FaceName(HFONT font) {
    const ScreenFontContext context(font);
    std::array<wchar_t, LF_FACESIZE> name{};
    const int length = GetTextFaceW(context.Dc(), static_cast<int>(name.size()), name.data());
    return length <= 0 ? std::u16string() : FromWide(name.data());
}

int CellHeight(HFONT font) {
    const ScreenFontContext context(font);
    TEXTMETRICW metrics{};
    (void)GetTextMetricsW(context.Dc(), &metrics);
    return metrics.tmHeight;
}

int TextHeight(HFONT font) {
    return TextExtent(font, u"0").cy;
}

int TextWidth(HFONT font, std::u16string_view text) {
    return TextExtent(font, text).cx;
}

int ScreenPixelsPerInch() {
    const HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    (void)ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

} // namespace quendal::win32
