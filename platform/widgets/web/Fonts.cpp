// Font files the program brings along, made faces of the page from their
// bytes, and the measures of text that the layout asks for.

#include "platform/widgets/Fonts.h"

#include "platform/widgets/FontCellHeight.h"
#include "platform/widgets/FontFileWeight.h"
#include "platform/widgets/web/Fonts.h"
#include "platform/widgets/web/Native.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace quendal::web {

namespace {

using FaceKey = std::pair<std::u16string, bool>; // face name, bold

std::map<FaceKey, WindowsFaceMetrics>& BroughtFaces() {
    static std::map<FaceKey, WindowsFaceMetrics> faces;
    return faces;
}

std::optional<WindowsFaceMetrics> MetricsOf(std::string_view font) {
    const auto os2 = FontTableOffset(font, "OS/2");
    const auto head = FontTableOffset(font, "head");
    if (!os2 || !head || *os2 > font.size() || *head > font.size()) {
        return std::nullopt;
    }
    return ReadWindowsFaceMetrics(font.substr(*os2), font.substr(*head));
}

// The page fetched the files the program reads before the program started.
std::optional<std::string> FileBytes(const std::string& path) {
    const int size = quendal_page_file_size(path.c_str());
    if (size < 0) {
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(size), '\0');
    quendal_page_file_copy(path.c_str(), reinterpret_cast<std::uint8_t*>(bytes.data()));
    return bytes;
}

void AddFace(const std::u16string& face, bool bold, bool emboldened, const std::string& path) {
    const auto bytes = FileBytes(path);
    if (!bytes) {
        return;
    }
    // The page makes the face from its own copy of the same bytes.
    const auto metrics = MetricsOf(*bytes);
    if (!metrics || quendal_page_add_font(face.data(), Length(face), bold ? 1 : 0,
                                          emboldened ? 1 : 0, path.c_str()) == 0) {
        return;
    }
    BroughtFaces()[{face, bold}] = *metrics;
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
    return found->second.CellHeight(font.Height);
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

// The page fetches the files as it starts, by the paths the program names (the page's build
// places them beside it); a face the page draws already is left as it is.
void AddFontFiles(const TFontFiles& files) {
    if (web::FaceDrawn(files.Face)) {
        return;
    }
    web::AddFace(files.Face, false, false, files.Regular);
    web::AddFace(files.Face, true, files.BoldFileDrawsRegular, files.Bold);
}

} // namespace quendal
