#include "platform/widgets/FittedText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace quendal {
namespace {

// A font in whole units: one per code point, two for those outside the basic
// plane and for the CJK block, none for the zero-width space.
int TestAdvance(char32_t codePoint) {
    if (codePoint == U'\u200B') {
        return 0;
    }
    if (codePoint > 0xFFFF || (codePoint >= 0x3000 && codePoint <= 0x9FFF)) {
        return 2;
    }
    return 1;
}

std::u16string Repeated(std::u16string_view piece, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) {
        text.append(piece);
    }
    return text;
}

constexpr std::u16string_view Alphabet = u"abcdefghijklmnopqrstuvwxyz";
constexpr std::u16string_view SmileyUnits = u"\U0001F600"; // a surrogate pair

TEST(FittedText, BreaksLinesAndShortensOnlyWhatDoesNotFit) {
    const std::u16string Smiley(SmileyUnits);
    struct Case {
        const char* name;
        std::u16string text;
        TextArea area;
        std::u16string shown;
    };
    const Case cases[] = {
        {"short text unchanged", u"abc", {10, 3}, u"abc"},
        {"empty text", u"", {10, 3}, u""},
        {"exactly one full line", u"abcde", {5, 1}, u"abcde"},
        {"breaks after the last space that fits", u"aaa bbb ccc", {7, 3}, u"aaa bbb \nccc"},
        {"a space at the edge hangs", u"abc def", {3, 2}, u"abc \ndef"},
        {"breaks a word longer than a line anywhere", u"abcdefghij", {4, 3}, u"abcd\nefgh\nij"},
        {"a word wider than the area still shows", u"\u3042", {1, 1}, u"\u3042"},
        {"keeps the text's own line feeds", u"ab\n\ncd\n", {10, 4}, u"ab\n\ncd\n"},
        {"wide characters take two units", u"は浮動小数点数", {5, 4}, u"は浮\n動小\n数点\n数"},
        {"shortens the middle", std::u16string(Alphabet), {5, 3}, u"abcde\nfg…tu\nvwxyz"},
        {"one line keeps start and end", u"abcdefghij", {5, 1}, u"ab…ij"},
        {"even line count: one more line at the end",
         std::u16string(Alphabet),
         {5, 4},
         u"abcde\nfg…op\nqrstu\nvwxyz"},
        {"no room beside the ellipsis", u"abcdefghij", {1, 1}, u"…"},
        {"a left-out line feed", u"ab\n\ncd", {10, 2}, u"ab…\ncd"},
        {"whole after all when the middle fits", u"aaaaab ccccddd", {5, 3}, u"aaaaa\nb cc\nccddd"},
        {"never splits a pair when breaking",
         u"a" + Smiley + u"b",
         {2, 3},
         u"a\n" + Smiley + u"\nb"},
        {"never splits a pair when shortening",
         Repeated(Smiley, 10),
         {5, 1},
         Smiley + u"…" + Smiley},
        {"a lone surrogate is one code point",
         u"\xD800\xD800"
         u"ab",
         {2, 2},
         u"\xD800\xD800\nab"},
        {"zero-width code points count as one unit",
         Repeated(u"\u200B", 6),
         {4, 3},
         Repeated(u"\u200B", 4) + u"\n" + Repeated(u"\u200B", 2)},
        {"no room for lines still shows one", u"abcdefghij", {5, 0}, u"ab…ij"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittedText(c.text, c.area, TestAdvance), c.shown) << c.name;
    }
}

// Whatever is cut, every line fits and no surrogate pair is split.
TEST(FittedText, LinesFitTheAreaAndPairsStayWhole) {
    const std::u16string Smiley(SmileyUnits);
    // Appended rather than built with a literal on the left of +: GCC 12 at -O3
    // reports a false -Wrestrict inside the string's insert that the latter uses.
    std::u16string text = u"'";
    text += Repeated(u"12" + Smiley + u"3 \u3042", 5000);
    text += u"' は浮動小数点数ではありません.";
    for (const TextArea area : {TextArea{7, 1}, TextArea{7, 2}, TextArea{40, 9}, TextArea{3, 30}}) {
        const std::u16string shown = FittedText(text, area, TestAdvance);
        std::size_t lines = 0;
        std::size_t begin = 0;
        while (begin <= shown.size()) {
            const std::size_t end = std::min(shown.find(u'\n', begin), shown.size());
            int width = 0;
            for (std::size_t i = begin; i < end; ++i) {
                const char16_t unit = shown[i];
                const bool high = unit >= 0xD800 && unit <= 0xDBFF;
                const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
                ASSERT_FALSE(low) << "a low surrogate without its high one at " << i;
                if (high) {
                    ASSERT_TRUE(i + 1 < end && shown[i + 1] >= 0xDC00 && shown[i + 1] <= 0xDFFF)
                        << "a high surrogate without its low one at " << i;
                    ++i;
                    width += 2;
                } else if (unit != u' ' || i + 1 < end) { // a space may hang at the edge
                    width += std::max(TestAdvance(unit), 1);
                }
            }
            EXPECT_LE(width, area.Width) << "line " << lines << " of area " << area.Width;
            ++lines;
            begin = end + 1;
        }
        EXPECT_EQ(lines, static_cast<std::size_t>(area.Lines));
        EXPECT_EQ(shown.front(), u'\'');
        EXPECT_EQ(shown.back(), u'.');
        EXPECT_NE(shown.find(u'…'), std::u16string::npos);
    }
}

// Breaking the whole text into lines leaves every character in place: taking
// out the line feeds the rule put in gives the text back.
TEST(FittedText, ATextThatFitsIsShownWhole) {
    const std::u16string Smiley(SmileyUnits);
    const std::u16string text =
        u"'8 beats, a tab\tand " + Smiley + u"' は浮動小数点数ではありません.";
    const std::u16string shown = FittedText(text, {12, 20}, TestAdvance);
    EXPECT_NE(shown, text); // broken into lines
    std::u16string joined = shown;
    std::erase(joined, u'\n');
    EXPECT_EQ(joined, text);
}

// Only what is shown is measured, so a text of any length costs the same.
TEST(FittedText, MeasuresOnlyWhatIsShown) {
    const std::u16string text(1000000, u'9');
    const TextArea area{60, 20};
    long calls = 0;
    const AdvanceOf counting = [&calls](char32_t codePoint) {
        ++calls;
        return TestAdvance(codePoint);
    };
    const std::u16string shown = FittedText(text, area, counting);
    EXPECT_LE(shown.size(), static_cast<std::size_t>(area.Width * area.Lines + area.Lines));
    EXPECT_LT(calls, 10L * area.Width * area.Lines);
}

// Measuring asks the toolkit to shape text: a box asks once per distinct code point, however
// many lines of characters of no width it fills.
TEST(FittedText, ABoxMeasuresEachCodePointOnce) {
    const std::u16string text = u"'e" + std::u16string(1000000, u'\u0301') + u"' " +
                                std::u16string(1000000, u'\u200B') + u".";
    std::u16string measured;
    const AdvanceOf counting = [&measured](char32_t codePoint) {
        measured.push_back(static_cast<char16_t>(codePoint));
        return TestAdvance(codePoint);
    };
    const LineWidthOf lineWidth = [](std::u16string_view line) {
        return static_cast<int>(line.size());
    };
    const std::u16string shown = FittedBoxText(text, {60, 20}, counting, lineWidth, 1);
    EXPECT_FALSE(shown.empty());
    std::u16string distinct = measured;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(measured.size(), distinct.size());
}

// Both systems' boxes: within half the screen and 500 px (scaled with the screen's
// resolution), less what sits beside the text, and within the system box's own column; the
// text within half the screen's height.
TEST(ErrorBoxTextArea, HalfTheScreenAtMost500PixelsAndHalfItsHeight) {
    struct Case {
        const char* name;
        ErrorBoxMeasures box;
        TextArea area;
    };
    const auto measures = [](int width, int height, int pixelsPerInch, int beside,
                             double lineHeight, int column) {
        ErrorBoxMeasures box;
        box.ScreenWidth = width;
        box.ScreenHeight = height;
        box.PixelsPerInch = pixelsPerInch;
        box.BesideText = beside;
        box.LineHeight = lineHeight;
        box.TextColumn = column;
        return box;
    };
    constexpr int NoColumn = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"wide screen: 500 px", measures(1920, 1080, 96, 60, 15, NoColumn), {440, 36}},
        {"narrow screen: half of it", measures(800, 600, 96, 60, 15, NoColumn), {340, 20}},
        {"odd width and height halved down", measures(801, 601, 96, 0, 10, NoColumn), {400, 30}},
        {"fractional line height", measures(1280, 800, 96, 50, 14.5, NoColumn), {450, 27}},
        {"125 % resolution", measures(3000, 1000, 120, 100, 20, NoColumn), {525, 25}},
        {"rounded as MulDiv rounds", measures(3000, 1000, 100, 0, 20, NoColumn), {521, 25}},
        {"the system box's own column", measures(1920, 1080, 96, 60, 16, 330), {330, 33}},
        {"a column wider than the box", measures(800, 600, 96, 60, 16, 500), {340, 18}},
        {"more beside than there is room", measures(100, 100, 96, 80, 16, NoColumn), {1, 3}},
        {"lines taller than half the screen", measures(1000, 100, 96, 0, 60, NoColumn), {500, 1}},
    };
    for (const Case& c : cases) {
        const TextArea area = ErrorBoxTextArea(c.box);
        EXPECT_EQ(area.Width, c.area.Width) << c.name;
        EXPECT_EQ(area.Lines, c.area.Lines) << c.name;
    }
}

} // namespace
} // namespace quendal
