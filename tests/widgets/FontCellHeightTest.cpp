// A face's cell height from its Windows metrics, on OS/2 and head tables made
// here: the rounding of each half, and tables that cannot give the metrics.

#include "platform/widgets/FontCellHeight.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace quendal {
namespace {

// Builds zero-filled tables holding just the fields under test and hands them to
// ReadWindowsFaceMetrics, first to check the values and heights, then to check when it gives
// nothing. Os2 and Head place their numbers through Put16, and the second test cuts their strings
// short with substr.
constexpr std::size_t Os2Size = 96;
constexpr std::size_t HeadSize = 54;

// High byte first, as font tables store numbers: 2049 becomes 08 01. It writes in place, so offset
// + 1 must lie inside the string.
void Put16(std::string& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<char>(value >> 8);
    bytes[offset + 1] = static_cast<char>(value & 0xFF);
}

std::string Os2(std::uint16_t ascent, std::uint16_t descent) {
    std::string table(Os2Size, '\0');
    Put16(table, 74, ascent);
    Put16(table, 76, descent);
    return table;
}

std::string Head(std::uint16_t unitsPerEm) {
    std::string table(HeadSize, '\0');
    Put16(table, 18, unitsPerEm);
    return table;
}

TEST(FontCellHeight, RoundsTheScaledAscentAndDescentEachOnItsOwn) {
    struct Case {
        std::uint16_t ascent, descent, unitsPerEm;
        double pixels;
        int height;
    };
    // The last row's 65535 + 65535 = 131070 needs a height wider than 16 bits.
    const Case cases[] = {
        {2049, 423, 2048, 11, 13},  // 11.005 + 2.272: 11 + 2
        {2049, 423, 2048, 13, 16},  // 13.006 + 2.685: 13 + 3
        {1000, 500, 1000, 11, 17},  // 11 + 5.5, a half rounded away from zero
        {1536, 512, 2048, 10, 11},  // 7.5 + 2.5: 8 + 3, one more than the sum's 10
        {1536, 1536, 2048, 11, 16}, // 8.25 + 8.25: 8 + 8, not the sum's 17 (16.5)
        {900, 300, 1000, 0, 0},     {65535, 65535, 1, 1, 131070},
    };
    for (const Case& c : cases) {
        const auto metrics = ReadWindowsFaceMetrics(Os2(c.ascent, c.descent), Head(c.unitsPerEm));
        // Ends the test on an empty result, which the lines below would dereference.
        ASSERT_TRUE(metrics.has_value());
        EXPECT_EQ(metrics->Ascent, c.ascent);
        EXPECT_EQ(metrics->Descent, c.descent);
        EXPECT_EQ(metrics->UnitsPerEm, c.unitsPerEm);
        EXPECT_EQ(metrics->CellHeight(c.pixels), c.height)
            << c.ascent << "+" << c.descent << " of " << c.unitsPerEm << " at " << c.pixels;
    }
}

TEST(FontCellHeight, GivesNoMetricsFromTablesTooShortOrWithoutUnitsPerEm) {
    const std::string os2 = Os2(2049, 423);
    const std::string head = Head(2048);
    // Descent fills bytes 76 and 77, so 77 bytes lose its low half.
    EXPECT_FALSE(ReadWindowsFaceMetrics(os2.substr(0, 77), head).has_value());
    EXPECT_FALSE(ReadWindowsFaceMetrics(os2, head.substr(0, 19)).has_value());
    EXPECT_FALSE(ReadWindowsFaceMetrics({}, {}).has_value());
    // Heights scale by pixels / unitsPerEm, so zero would be a divisor.
    EXPECT_FALSE(ReadWindowsFaceMetrics(os2, Head(0)).has_value());
    // The shortest tables accepted, ending with the last field read.
    EXPECT_TRUE(ReadWindowsFaceMetrics(os2.substr(0, 78), head.substr(0, 20)).has_value());
}

} // namespace
} // namespace quendal
