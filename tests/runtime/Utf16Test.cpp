/*
 * Checks reading UTF-16 one code point at a time from either end, and appending code points to a
 * string. Both readers return a value and the number of units it took, and the caller moves its
 * position by that number. Surrogates without a partner pass through as their own values, so
 * reading and writing stay reversible.
 */
#include "platform/runtime/Utf16.h"

#include <gtest/gtest.h>
#include <vector>

namespace quendal {
namespace {

// Each text read from the left and from the right, code point by code point.
TEST(Utf16, ReadsPairsAsOneCodePointAndLoneSurrogatesAsThemselves) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<char32_t> codePoints;
    };
    // With two highs then a low, both directions must pair the last two units: from the left the
    // first 0xD83D stands alone because another high follows it, and from the right 0xDE00 takes
    // the 0xD83D next to it, moving from 3 to 1.
    const Case cases[] = {
        {"empty", u"", {}},
        {"basic plane", u"8拍", {U'8', U'拍'}},
        {"pair", u"a😀b", {U'a', U'😀', U'b'}},
        {"highest code point", u"\U0010FFFF", {0x10FFFF}},
        {"lone high", std::u16string{char16_t{0xD800}, u'x'}, {0xD800, U'x'}},
        {"lone low", std::u16string{u'x', char16_t{0xDFFF}}, {U'x', 0xDFFF}},
        {"low before high", std::u16string{char16_t{0xDC00}, char16_t{0xD800}}, {0xDC00, 0xD800}},
        {"high at the end", u"😀" + std::u16string(1, char16_t{0xDBFF}), {U'😀', 0xDBFF}},
        {"two highs then a low",
         std::u16string{char16_t{0xD83D}, char16_t{0xD83D}, char16_t{0xDE00}},
         {0xD83D, U'😀'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> forwards;
        for (std::size_t at = 0; at < c.text.size();) {
            const Utf16CodePoint next = CodePointAt(c.text, at);
            forwards.push_back(next.Value);
            at += next.Units;
        }
        EXPECT_EQ(forwards, c.codePoints) << c.name;

        std::vector<char32_t> backwards;
        // Here the position is the end of the unread part, so it starts at the size and stops at
        // 0.
        for (std::size_t at = c.text.size(); at > 0;) {
            const Utf16CodePoint previous = CodePointBefore(c.text, at);
            backwards.insert(backwards.begin(), previous.Value);
            at -= previous.Units;
        }
        EXPECT_EQ(backwards, c.codePoints) << c.name;
    }
}

TEST(Utf16, WritesEveryCodePointBackAsItWasRead) {
    struct Case {
        char32_t codePoint;
        std::u16string units;
    };
    // 0xFFFF is the last value in one unit. Above it, 0x10000 is subtracted and the rest split
    // into ten-bit halves: U+1F600 leaves 0xF600, giving 0xD800 + 0x3D and 0xDC00 + 0x200.
    const Case cases[] = {
        {0x0000, std::u16string(1, u'\0')},
        {U'8', u"8"},
        {0xFFFF, u"\uFFFF"},
        {0xD800, std::u16string(1, char16_t{0xD800})}, // a lone surrogate as it was read
        {0x10000, std::u16string{char16_t{0xD800}, char16_t{0xDC00}}},
        {U'😀', std::u16string{char16_t{0xD83D}, char16_t{0xDE00}}},
        {0x10FFFF, std::u16string{char16_t{0xDBFF}, char16_t{0xDFFF}}},
    };
    for (const Case& c : cases) {
        // Starting from a non-empty string shows that the units are appended.
        std::u16string written = u"x";
        AppendUtf16(written, c.codePoint);
        EXPECT_EQ(written, u"x" + c.units) << std::hex << static_cast<unsigned>(c.codePoint);
        const Utf16CodePoint read = CodePointAt(c.units, 0);
        EXPECT_EQ(read.Value, c.codePoint);
        EXPECT_EQ(read.Units, c.units.size());
    }
}

} // namespace
} // namespace quendal
