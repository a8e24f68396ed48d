// The layer's pure rules: error box text and button row, title, show commands, layout
// arithmetic and the separators taken from a locale value.

#include "platform/widgets/Application.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/LocaleSettings.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace quendal;

namespace {

// Runs the layer's pure functions over tables of inputs and expected results, one loop per table.
// The checks are EXPECT_EQ with the row's name in the message, so a failing row is named and the
// rows after it still run. The tests share no state and can run in any order. This helper builds
// the inner errors that the error box test chains under an outer one.
std::shared_ptr<const Exception> Inner(std::u16string message,
                                       std::shared_ptr<const Exception> inner = nullptr) {
    return std::make_shared<const Exception>(std::move(message), std::move(inner));
}

struct FullStopCase {
    const char* name;
    const char16_t* message;
    const char16_t* shown;
};

// The last UTF-16 unit decides: one above U+002E gets a full stop, one at or below it does not. So
// "a-" (U+002D) stays, while "a/" (U+002F) becomes "a/.". The ideographic full stop is U+3002 and
// a low surrogate is higher still, so both get one too. An empty message has no last unit and
// stays empty.
constexpr FullStopCase FullStopCases[] = {
    {"empty gets none", u"", u""},
    {"letter", u"boom", u"boom."},
    {"already a full stop", u"done.", u"done."},
    {"exclamation mark", u"wait!", u"wait!"},
    {"hyphen U+002D", u"a-", u"a-"},
    {"space", u"a ", u"a "},
    {"control character", u"a\n", u"a\n"},
    {"slash U+002F", u"a/", u"a/."},
    {"digit", u"a1", u"a1."},
    {"ideographic full stop", u"終わり。", u"終わり。."},
    {"Japanese message", u"0 による浮動小数点数除算", u"0 による浮動小数点数除算."},
    {"low surrogate last", u"a\U0001F600", u"a\U0001F600."},
};

TEST(ErrorBoxText, AppendsAFullStopAboveTheFullStop) {
    for (const FullStopCase& row : FullStopCases) {
        EXPECT_EQ(ErrorBoxText(Exception(row.message)), row.shown) << row.name;
    }
}

struct InnerErrorCase {
    const char* name;
    int depth; ///< 0: none, 1: one inner error, 2: an inner error of the inner error
    const char16_t* innerMessage;
    const char16_t* shown;
};

// Only the end of the chain competes with the outer message. With outer, middle and an empty
// innermost error the box shows "outer.", so the middle message is passed over and not used as the
// next best. The full stop is added to whichever message is chosen.
constexpr InnerErrorCase InnerErrorCases[] = {
    {"no inner error", 0, u"", u"outer."},
    {"inner replaces", 1, u"inner", u"inner."},
    {"empty inner keeps outer", 1, u"", u"outer."},
    {"innermost replaces", 2, u"deepest", u"deepest."},
    {"empty innermost keeps outer", 2, u"", u"outer."},
};

TEST(ErrorBoxText, ShowsTheInnermostNonEmptyMessage) {
    for (const InnerErrorCase& row : InnerErrorCases) {
        // Stays null at depth 0, which is how an Exception without an inner error is made.
        std::shared_ptr<const Exception> inner;
        if (row.depth == 1) {
            inner = Inner(row.innerMessage);
        } else if (row.depth == 2) {
            // Built from the inside out: the row's message is the deepest error, under "middle",
            // under "outer".
            inner = Inner(u"middle", Inner(row.innerMessage));
        }
        EXPECT_EQ(ErrorBoxText(Exception(u"outer", inner)), row.shown) << row.name;
    }
}

struct ButtonRowCase {
    const char* name;
    std::vector<std::u16string> captions;
    const char16_t* row;
};

TEST(ErrorBoxText, ButtonRowShowsEachCaptionWithoutItsAccessKeyMark) {
    // Three spaces follow every caption, the last one included, and no captions give an empty row.
    // Marks are read from left to right: in "A&&&B" the first two make one "&" and the third marks
    // the B, giving "A&B". A lone mark at the end is dropped.
    const ButtonRowCase cases[] = {
        {"plain", {u"OK"}, u"OK   "},
        {"access key marked", {u"&OK"}, u"OK   "},
        {"mark inside", {u"Re&try"}, u"Retry   "},
        {"doubled shows one", {u"Save && Close"}, u"Save & Close   "},
        {"doubled before a mark", {u"A&&&B"}, u"A&B   "},
        {"mark on the last letter", {u"Ye&s"}, u"Yes   "},
        {"mark at the end", {u"Stop&"}, u"Stop   "},
        {"two buttons", {u"&Yes", u"&No"}, u"Yes   No   "},
        {"no buttons", {}, u""},
    };
    for (const ButtonRowCase& row : cases) {
        EXPECT_EQ(ButtonRowText(row.captions), row.row) << row.name;
    }
}

struct TitleCase {
    const char* name;
    const char16_t* path;
    const char16_t* title;
};

// The name starts after the last separator, slash or backslash on any platform, and ends before
// its first dot, so "my.tool.exe" gives "my" and ".hidden" gives nothing. Its first letter is kept
// as it is and the rest is lower-cased, beyond ASCII too: "ÄBC" becomes "Äbc".
constexpr TitleCase TitleCases[] = {
    {"Linux executable", u"/usr/bin/Quendal", u"Quendal"},
    {"Windows name", u"C:\\Program Files\\Quendal\\Quendal.exe", u"Quendal"},
    {"upper case", u"C:\\QUENDAL.EXE", u"Quendal"},
    {"cut at first dot", u"/opt/my.tool.exe", u"my"},
    {"lower-case first stays", u"/opt/quendal", u"quendal"},
    {"mixed separators", u"/a\\b/QuEnDaL", u"Quendal"},
    {"non-ASCII", u"/x/ÄBC.exe", u"Äbc"},
    {"dot first", u"/x/.hidden", u""},
    {"empty", u"", u""},
};

TEST(Title, FollowsTheExecutableName) {
    for (const TitleCase& row : TitleCases) {
        EXPECT_EQ(TitleFromExecutablePath(row.path), row.title) << row.name;
    }
}

struct ShowCommandCase {
    const char* name;
    int command;
    TShowState state;
};

// Of the commands listed only 3 and 7 leave Normal. Hide (0) and the other two minimizing
// commands, 2 and 6, give Normal as well.
constexpr ShowCommandCase ShowCommandCases[] = {
    {"hide (0)", 0, TShowState::Normal},      {"normal (1)", 1, TShowState::Normal},
    {"minimized (2)", 2, TShowState::Normal}, {"maximized (3)", 3, TShowState::Maximized},
    {"minimize (6)", 6, TShowState::Normal},  {"min, no activate (7)", 7, TShowState::Minimized},
    {"default (10)", 10, TShowState::Normal},
};

TEST(ShowCommand, OnlyMaximizedAndMinimizedNoActivateChangeTheState) {
    for (const ShowCommandCase& row : ShowCommandCases) {
        EXPECT_EQ(ShowStateForCommand(row.command), row.state) << row.name;
    }
}

struct MulDivCase {
    const char* name;
    int value;
    int numerator;
    int denominator;
    int result;
};

// 118 * 17 / 13 is 154.3 and gives 154. A half moves away from zero on both sides, so 1/2 gives 1
// and -1/2 gives -1. In the last row 2000000000 * 3 is 6000000000, past 32 bits, so the product
// must be formed in a wider type before dividing.
constexpr MulDivCase MulDivCases[] = {
    {"exact", 26, 17, 13, 34},       {"down", 118, 17, 13, 154},
    {"up", 231, 17, 13, 302},        {"half rounds away from zero", 1, 1, 2, 1},
    {"negative half", -1, 1, 2, -1}, {"wide intermediate", 2000000000, 3, 4, 1500000000},
};

TEST(Layout, MulDivRoundsToNearest) {
    for (const MulDivCase& row : MulDivCases) {
        EXPECT_EQ(MulDiv(row.value, row.numerator, row.denominator), row.result) << row.name;
    }
}

struct ScaleBoundsCase {
    const char* name;
    TBounds bounds;
    int numerator;
    int denominator;
    TBounds scaled;
};

// Left and right edges are scaled and the width is their difference. For the label, left 118 goes
// to 154 and right 118 + 113 = 231 goes to 302, so the width is 148; top 17 goes to 22 and bottom
// 37 to 48, so the height is 26.
constexpr ScaleBoundsCase ScaleBoundsCases[] = {
    {"label", {118, 17, 113, 20}, 17, 13, {154, 22, 148, 26}},
    {"client area", {0, 0, 539, 179}, 17, 13, {0, 0, 705, 234}},
    {"unscaled", {19, 136, 81, 33}, 13, 13, {19, 136, 81, 33}},
};

TEST(Layout, ScaleBoundsByEdges) {
    for (const ScaleBoundsCase& row : ScaleBoundsCases) {
        EXPECT_EQ(ScaleBounds(row.bounds, row.numerator, row.denominator), row.scaled) << row.name;
    }
    // Edges, not sizes: two boxes that touch keep touching.
    const TBounds a = ScaleBounds({0, 0, 7, 7}, 3, 2);
    const TBounds b = ScaleBounds({7, 7, 7, 7}, 3, 2);
    // The shared edge at 7 scales to 10.5 and rounds to 11 for both boxes.
    EXPECT_EQ(a.Left + a.Width, b.Left);
}

struct FontHeightCase {
    const char* name;
    int pixels;
    int numerator;
    int scaled;
};

// Pixels become points at 96 per inch, and the scaled points are rounded before going back to
// pixels. For 17/13, 16 px is 12 pt, scaled 15.7 pt, rounded 16 pt, which is 21.3 px and gives 21.
constexpr FontHeightCase FontHeightCases[] = {
    {"unchanged at 13", 16, 13, 16},
    {"12 pt to 16 pt", 16, 17, 21},
    {"12 pt to 15 pt", 16, 16, 20},
    {"12 pt to 9 pt", 16, 10, 12},
};

TEST(Layout, ScaleFontHeightThroughWholePoints) {
    for (const FontHeightCase& row : FontHeightCases) {
        EXPECT_EQ(ScaleFontHeight(row.pixels, row.numerator, 13), row.scaled) << row.name;
    }
}

struct SeparatorCase {
    const char* name;
    const char16_t* value;
    char16_t separator;
};

// Length is counted in UTF-16 units, and only a value of exactly one unit is taken as the
// separator. An empty value gives NUL here, where the decimal table below expects the fallback.
constexpr SeparatorCase SeparatorCases[] = {
    {"one unit", u".", u'.'},
    {"narrow no-break space", u"\u202F", u'\u202F'},
    {"empty gives NUL", u"", u'\0'},
    {"longer gives the default", u"::", u'#'},
    {"surrogate pair is two units", u"\U0001F600", u'#'},
};

TEST(LocaleSettings, SeparatorFromLocaleValue) {
    for (const SeparatorCase& row : SeparatorCases) {
        // No row's value contains '#', so that result can only be the fallback passed in. Compared
        // as int, a mismatch prints as numbers, readable even for NUL or a narrow space.
        EXPECT_EQ(int(SeparatorFromLocaleValue(row.value, u'#')), int(row.separator)) << row.name;
    }
}

// The decimal separator is never left out: an empty value gives the fallback, as a failure does.
constexpr SeparatorCase DecimalSeparatorCases[] = {
    {"one unit", u",", u','},
    {"arabic decimal separator", u"\u066B", u'\u066B'},
    {"empty gives the fallback", u"", u'#'},
    {"longer gives the fallback", u"::", u'#'},
    {"surrogate pair is two units", u"\U0001F600", u'#'},
};

TEST(LocaleSettings, DecimalSeparatorFromLocaleValue) {
    for (const SeparatorCase& row : DecimalSeparatorCases) {
        EXPECT_EQ(int(DecimalSeparatorFromLocaleValue(row.value, u'#')), int(row.separator))
            << row.name;
    }
}

} // namespace
