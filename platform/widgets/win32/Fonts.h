#pragma once
// GDI fonts of the layout and the measurements its numbers were made with.

#include "platform/widgets/Types.h"
#include "platform/widgets/win32/WinApi.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace quendal::win32 {

/** @brief Deletes a GDI font. */
struct FontDeleter {
    /** @brief Releases the font's GDI object. */
    void operator()(HFONT font) const noexcept { (void)DeleteObject(font); }
};

/** @brief An owned GDI font. */
using FontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter>;

/** @brief A font of the face at a character (em) height in pixels, DEFAULT_CHARSET. */
FontHandle MakeFont(std::u16string_view face, int pixelHeight, bool bold, TFontQuality quality);

/** @brief The GDI font of a layer font, made on first use and kept for the process: every
 *  window with the same font shares it. */
HFONT SharedFont(const TFont& font);

/** @brief The height of the text "0" in the font, which the layout's scaling compares. */
int TextHeight(HFONT font);

/** @brief A one-line text's advance and the font's cell height (tmHeight: ascent plus
 *  descent), in one measurement. */
TSize TextExtent(HFONT font, std::u16string_view text);

/** @brief The screen's logical pixels per inch, vertically. */
int ScreenPixelsPerInch();

/** @brief Whether GDI has a font family of the face (its name cut to LF_FACESIZE - 1). */
bool FaceInstalled(std::u16string_view face);

} // namespace quendal::win32
