// Font files the program brings along, made faces of the page from their
// bytes, and the measures of text that the layout asks for.

#include "platform/widgets/Fonts.h"

#include "platform/widgets/FontFileWeight.h"
#include "platform/widgets/web/Fonts.h"
#include "platform/widgets/web/Native.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace quendal::web {

namespace {

// A face file's vertical metrics: the Windows ascent and descent, in font units.
struct FaceMetrics {
    int Ascent = 0;
    int Descent = 0;
    int UnitsPerEm = 0;
};

using FaceKey = std::pair<std::u16string, bool>; // face name, bold

std::map<FaceKey, FaceMetrics>& BroughtFaces() {
    static std::map<FaceKey, FaceMetrics> faces;
    return faces;
}

std::optional<FaceMetrics> MetricsOf(std::string_view font) {
    constexpr std::size_t UnitsPerEmOffset = 18; // head unitsPerEm
    constexpr std::size_t WinAscentOffset = 74;  // OS/2 usWinAscent
    constexpr std::size_t WinDescentOffset = 76; // OS/2 usWinDescent
    const auto os2 = FontTableOffset(font, "OS/2");
    const auto head = FontTableOffset(font, "head");
    if (!os2 || !head || *os2 + WinDescentOffset + 2 > font.size() ||
        *head + UnitsPerEmOffset + 2 > font.size()) {
        return std::nullopt;
    }
    const FaceMetrics metrics{ReadBigEndian16(font, *os2 + WinAscentOffset),
                              ReadBigEndian16(font, *os2 + WinDescentOffset),
                              ReadBigEndian16(font, *head + UnitsPerEmOffset)};
    if (metrics.UnitsPerEm == 0) {
        return std::nullopt;
    }
    return metrics;
}

// Read with the C library: the C++ streams would bring their locale machinery into the page's
// program, a good part of its size.
std::optional<std::string> FileBytes(const std::string& path) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 65536> chunk{};
    std::size_t read = 0;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0) {
        bytes.append(chunk.data(), read);
    }
    if (std::ferror(file.get()) != 0) {
        return std::nullopt;
    }
    return bytes;
}

void AddFace(const std::u16string& face, bool bold, bool emboldened, const std::string& path) {
    const auto bytes = FileBytes(path);
    if (!bytes) {
        return;
    }
    const auto metrics = MetricsOf(*bytes);
    if (!metrics ||
        quendal_page_add_font(face.data(), Length(face), bold ? 1 : 0, emboldened ? 1 : 0,
                              reinterpret_cast<const std::uint8_t*>(bytes->data()),
                              static_cast<int>(bytes->size())) == 0) {
        return;
    }
    BroughtFaces()[{face, bold}] = *metrics;
}

int Scaled(int units, int pixels, int unitsPerEm) {
    return static_cast<int>(std::lround(static_cast<double>(units) * pixels / unitsPerEm));
}

} // namespace

void ApplyFont(int element, const TFont& font) {
    quendal_page_set_font(element, font.Name.data(), Length(font.Name), font.Height,
                          font.Bold ? 1 : 0, static_cast<int>(font.Color));
}

int CellHeight(const TFont& font) {
    const auto found = BroughtFaces().find({font.Name, font.Bold});
    if (found == BroughtFaces().end()) {
        return quendal_page_cell_height(font.Name.data(), Length(font.Name), font.Height,
                                        font.Bold ? 1 : 0);
    }
    const FaceMetrics& metrics = found->second;
    return Scaled(metrics.Ascent, font.Height, metrics.UnitsPerEm) +
           Scaled(metrics.Descent, font.Height, metrics.UnitsPerEm);
}

TSize TextExtentIn(const TFont& font, std::u16string_view text) {
    const double width = quendal_page_text_width(font.Name.data(), Length(font.Name), font.Height,
                                                 font.Bold ? 1 : 0, text.data(), Length(text));
    return {static_cast<int>(std::lround(width)), CellHeight(font)};
}

bool FaceDrawn(std::u16string_view face) {
    return BroughtFaces().contains({std::u16string(face), false}) ||
           quendal_page_face_drawn(face.data(), Length(face)) != 0;
}

} // namespace quendal::web

namespace quendal {

// The files are in the program's own file system, packed beside it when it was built under
// the paths the program names; a face the page draws already is left as it is.
void AddFontFiles(const TFontFiles& files) {
    if (web::FaceDrawn(files.Face)) {
        return;
    }
    web::AddFace(files.Face, false, false, files.Regular);
    web::AddFace(files.Face, true, files.BoldFileDrawsRegular, files.Bold);
}

} // namespace quendal
