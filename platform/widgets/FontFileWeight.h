#pragma once
// A TrueType file's weight marks, read and rewritten on its bytes: for a bold
// file whose outlines are the regular face's, which the backend then emboldens
// itself where its font engine does so below bold.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendal {

/** @brief The big-endian 16-bit number at offset in a font file's bytes or one of its tables;
 *  the caller keeps offset + 2 within bytes. */
std::uint16_t ReadBigEndian16(std::string_view bytes, std::size_t offset);

/** @brief Where the table with this tag starts in a TrueType file's bytes, if it has one. */
std::optional<std::size_t> FontTableOffset(std::string_view font, std::string_view tag);

/** @brief The file marked semi-bold: OS/2 usWeightClass 600, and the bold bits of OS/2
 *  fsSelection and head macStyle cleared. A file without both tables in full is unchanged. */
std::string MarkedBelowBold(std::string font);

} // namespace quendal
