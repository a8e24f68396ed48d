#include "platform/widgets/FontFileWeight.h"

#include <optional>

namespace quendal {

namespace {

void WriteBigEndian16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value >> 8);
    bytes[offset + 1] = static_cast<char>(value & 0xFF);
}

} // namespace

std::uint16_t ReadBigEndian16(std::string_view bytes, std::size_t offset) {
    const auto high = static_cast<std::uint8_t>(bytes[offset]);
    const auto low = static_cast<std::uint8_t>(bytes[offset + 1]);
    return static_cast<std::uint16_t>((high << 8) | low);
}

// The directory after the 12-byte header holds 16-byte records of tag, checksum, offset and length.
std::optional<std::size_t> FontTableOffset(std::string_view font, std::string_view tag) {
    constexpr std::size_t HeaderSize = 12;
    constexpr std::size_t RecordSize = 16;
    if (font.size() < HeaderSize) {
        return std::nullopt;
    }
    const std::size_t tables = ReadBigEndian16(font, 4);
    for (std::size_t record = HeaderSize;
         record + RecordSize <= font.size() && record < HeaderSize + tables * RecordSize;
         record += RecordSize) {
        if (font.substr(record, 4) == tag) {
            return (std::size_t{ReadBigEndian16(font, record + 8)} << 16) |
                   ReadBigEndian16(font, record + 10);
        }
    }
    return std::nullopt;
}

std::string MarkedBelowBold(std::string font) {
    constexpr std::size_t WeightClassOffset = 4; // OS/2 usWeightClass
    constexpr std::size_t SelectionOffset = 62;  // OS/2 fsSelection, bit 5: bold
    constexpr std::size_t MacStyleOffset = 44;   // head macStyle, bit 0: bold
    constexpr std::uint16_t SemiBold = 600;
    const std::optional<std::size_t> os2 = FontTableOffset(font, "OS/2");
    const std::optional<std::size_t> head = FontTableOffset(font, "head");
    if (!os2 || !head || *os2 + SelectionOffset + 2 > font.size() ||
        *head + MacStyleOffset + 2 > font.size()) {
        return font;
    }
    WriteBigEndian16(font, *os2 + WeightClassOffset, SemiBold);
    const auto clearBit = [&font](std::size_t offset, unsigned bit) {
        WriteBigEndian16(font, offset,
                         static_cast<std::uint16_t>(ReadBigEndian16(font, offset) & ~(1U << bit)));
    };
    clearBit(*os2 + SelectionOffset, 5);
    clearBit(*head + MacStyleOffset, 0);
    return font;
}

} // namespace quendal
