#include "platform/widgets/win32/Fonts.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/win32/WideText.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace quendal::win32 {

namespace {

// Measuring needs a device context of the screen's resolution; a memory one, made once, costs
// no round trip to the system per measurement as the screen's own does. Used by the window
// thread only.
HDC MeasuringDc() {
    static const HDC dc = CreateCompatibleDC(nullptr);
    return dc;
}

// The measuring context with a font selected, given back on leaving.
class FontContext {
public:
    // Contexts may nest, since each restores the font it found, but they must end in reverse order
    // of creation. The shared device context holds one font at a time, so an inner context changes
    // what an outer one would measure.
    explicit FontContext(HFONT font) : previous_(SelectObject(MeasuringDc(), font)) {}
    ~FontContext() { (void)SelectObject(MeasuringDc(), previous_); }
    FontContext(const FontContext&) = delete;
    FontContext& operator=(const FontContext&) = delete;

    [[nodiscard]] static HDC Dc() { return MeasuringDc(); }

private:
    HGDIOBJ previous_;
};

SIZE TextAdvance(const FontContext& context, std::u16string_view text) {
    const std::wstring wide = Wide(text);
    SIZE extent{};
    (void)GetTextExtentPoint32W(context.Dc(), wide.c_str(), static_cast<int>(wide.size()), &extent);
    return extent;
}

int CellHeight(const FontContext& context) {
    TEXTMETRICW metrics{};
    (void)GetTextMetricsW(context.Dc(), &metrics);
    return metrics.tmHeight;
}

} // namespace

FontHandle MakeFont(std::u16string_view face, int pixelHeight, bool bold, TFontQuality quality) {
    LOGFONTW description{};
    // A negative height asks for the character height, not the cell height.
    description.lfHeight = -pixelHeight;
    description.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality =
        quality == TFontQuality::fqClearTypeNatural ? CLEARTYPE_NATURAL_QUALITY : DEFAULT_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring name = Wide(face.substr(0, LF_FACESIZE - 1));
    std::copy(name.begin(), name.end(), std::begin(description.lfFaceName));
    return FontHandle(CreateFontIndirectW(&description));
}

HFONT SharedFont(const TFont& font) {
    using Key = std::tuple<std::u16string, int, bool, TFontQuality>;
    static std::map<Key, FontHandle> fonts;
    FontHandle& made = fonts[Key(font.Name, font.Height, font.Bold, font.Quality)];
    if (!made) {
        made = MakeFont(font.Name, font.Height, font.Bold, font.Quality);
    }
    return made.get();
}

int TextHeight(HFONT font) {
    return TextAdvance(FontContext(font), u"0").cy;
}

TSize TextExtent(HFONT font, std::u16string_view text) {
    const FontContext context(font);
    return {TextAdvance(context, text).cx, CellHeight(context)};
}

int ScreenPixelsPerInch() {
    return GetDeviceCaps(MeasuringDc(), LOGPIXELSY);
}

} // namespace quendal::win32

namespace quendal {

// GDI draws a bold file as the file has it: there is no emboldening to ask for.
void AddFontFiles(const TFontFiles& files) {
    if (TForm::FaceAvailable(files.Face)) {
        return;
    }
    for (const std::string* file : {&files.Regular, &files.Bold}) {
        // Private to the process: the files are not installed for other programs.
        (void)AddFontResourceExW(win32::Wide(FromUtf8(*file)).c_str(), FR_PRIVATE, nullptr);
    }
}

} // namespace quendal
