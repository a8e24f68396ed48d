// A bold font file marked semi-bold on its bytes, on files made here: a table
// directory and the two tables whose weight marks change, and files that lack
// or cut short what the rewrite needs.

#include "platform/widgets/FontFileWeight.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace quendal {
namespace {

constexpr std::size_t HeaderSize = 12;
constexpr std::size_t RecordSize = 16;
constexpr std::size_t WeightClass = 4; // in OS/2
constexpr std::size_t Selection = 62;  // in OS/2
constexpr std::size_t MacStyle = 44;   // in head
constexpr std::size_t Os2Size = 96;
constexpr std::size_t HeadSize = 54;

void Put16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value >> 8);
    bytes[offset + 1] = static_cast<char>(value & 0xFF);
}

struct Table {
    std::string_view tag;
    std::size_t size;
};

struct FontFile {
    std::string bytes;
    std::vector<std::size_t> offsets; ///< where each table starts, in directory order
};

// A file of these tables after its directory, bold in OS/2 and head, italic too. The
// directory says it holds `counted` tables.
FontFile MakeFont(const std::vector<Table>& tables, std::uint16_t counted) {
    FontFile font{std::string(HeaderSize + tables.size() * RecordSize, '\0'), {}};
    Put16(font.bytes, 0, 1); // version 1.0
    Put16(font.bytes, 4, counted);
    for (std::size_t index = 0; index < tables.size(); ++index) {
        const std::size_t start = font.bytes.size();
        const std::size_t record = HeaderSize + index * RecordSize;
        font.bytes.replace(record, 4, tables[index].tag);
        Put16(font.bytes, record + 8, static_cast<std::uint16_t>(start >> 16));
        Put16(font.bytes, record + 10, static_cast<std::uint16_t>(start & 0xFFFF));
        Put16(font.bytes, record + 14, static_cast<std::uint16_t>(tables[index].size));
        font.bytes.append(tables[index].size, '\x5A');
        if (tables[index].tag == "OS/2" && tables[index].size >= Selection + 2) {
            Put16(font.bytes, start + WeightClass, 700);
            Put16(font.bytes, start + Selection, 0x0021); // bold and italic
        }
        if (tables[index].tag == "head" && tables[index].size >= MacStyle + 2) {
            Put16(font.bytes, start + MacStyle, 0x0003); // bold and italic
        }
        font.offsets.push_back(start);
    }
    return font;
}

TEST(FontFileWeightTest, ReadsBigEndianNumbers) {
    EXPECT_EQ(ReadBigEndian16(std::string_view("\x12\x34", 2), 0), 0x1234);
    EXPECT_EQ(ReadBigEndian16(std::string_view("\x00\xAB\xCD", 3), 1), 0xABCD);
}

TEST(FontFileWeightTest, MarksABoldFileSemiBoldKeepingEverythingElse) {
    const FontFile os2First = MakeFont({{"OS/2", Os2Size}, {"head", HeadSize}}, 2);
    const FontFile headFirst = MakeFont({{"head", HeadSize}, {"OS/2", Os2Size}}, 2);
    for (const auto& [font, os2, head] :
         {std::tuple{os2First, os2First.offsets[0], os2First.offsets[1]},
          std::tuple{headFirst, headFirst.offsets[1], headFirst.offsets[0]}}) {
        std::string expected = font.bytes;
        Put16(expected, os2 + WeightClass, 600);
        Put16(expected, os2 + Selection, 0x0001); // italic stays
        Put16(expected, head + MacStyle, 0x0002); // italic stays
        EXPECT_EQ(MarkedBelowBold(font.bytes), expected);
    }
}

struct UnchangedCase {
    const char* name;
    std::string bytes;
};

TEST(FontFileWeightTest, LeavesAFileWithoutBothTablesInFullUnchanged) {
    const std::vector<Table> both{{"OS/2", Os2Size}, {"head", HeadSize}};
    const UnchangedCase cases[] = {
        {"shorter than the header", "\x00\x01\x00"},
        {"no tables", MakeFont({}, 0).bytes},
        {"no head table", MakeFont({{"OS/2", Os2Size}}, 1).bytes},
        {"no OS/2 table", MakeFont({{"head", HeadSize}}, 1).bytes},
        {"head listed after the counted tables", MakeFont(both, 1).bytes},
        {"more tables counted than listed", MakeFont({{"OS/2", Os2Size}}, 9).bytes},
        {"the file ends inside OS/2",
         MakeFont({{"head", HeadSize}, {"OS/2", Selection + 1}}, 2).bytes},
        {"the file ends inside head",
         MakeFont({{"OS/2", Os2Size}, {"head", MacStyle + 1}}, 2).bytes},
    };
    for (const UnchangedCase& c : cases) {
        EXPECT_EQ(MarkedBelowBold(c.bytes), c.bytes) << c.name;
    }
}

} // namespace
} // namespace quendal
