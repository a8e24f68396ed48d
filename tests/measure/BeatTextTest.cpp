// The reading rule for typed beat counts: which texts are numbers, and the
// extended value each one reads as, compared bit for bit.

#include "measure/BeatText.h"

#include "ExtendedValue.h"
#include "measure/Tempo.h"
#include "platform/runtime/Fpu.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace quendal {
namespace {

// Feeds typed texts to ReadBeatText and checks both outcomes: an empty optional for a rejected
// text, or the exact Extended for an accepted one. Expected values come from literals, from
// strtold, or from a second reading of an equivalent text, and mostly meet the result in SameBits.
// Tables cover the grammar, while generated digit strings cover length limits, leading zeros and
// rounding. The last two tests check the floating-point state left after a reading and the parts
// that LexBeatText splits a text into.
std::string Utf8(std::u16string_view text) {
    return ToUtf8(text);
}

using test::Negative;
using test::ToExtended;
using test::ToLongDouble;

::testing::AssertionResult SameBits(Extended actual, long double expectedValue) {
    // Bits are compared instead of values because -0.0 == 0.0 holds, so a lost sign on zero would
    // otherwise pass. The expectation is first brought into the build's extended type, so both
    // sides have the same width.
    const ExtendedBits got = test::Traits::Bits(actual);
    const ExtendedBits expected = test::Traits::Bits(ToExtended(expectedValue));
    if (got.significand == expected.significand && got.signExponent == expected.signExponent) {
        return ::testing::AssertionSuccess();
    }
    // Hexfloat output shows a difference in the last bit that a short decimal print would round
    // away.
    return ::testing::AssertionFailure()
           << std::hexfloat << "got " << ToLongDouble(actual) << ", expected " << expectedValue;
}

struct Accepted {
    const char16_t* text;
    long double value;
    // Rows that leave this out are read with a point; only a row testing another separator names
    // it.
    char16_t decimal = u'.';
};

// An exponent letter with no digits after it counts as exponent 0, so "8e-" is still 8. A
// separator with no digits around it counts as zero, so ".e5" is 0. The 19-digit rows stay below
// 2^64, about 1.8 * 10^19, so their digits fit the 64-bit significand exactly and only the scaling
// can round.
const Accepted acceptedCases[] = {
    {u"8", 8.0L},
    {u"  8  ", 8.0L},
    {u"+8", 8.0L},
    {u"-8", -8.0L},
    {u"8.", 8.0L},
    {u".5", 0.5L},
    {u"-.5", -0.5L},
    {u"8e", 8.0L},
    {u"8E-", 8.0L},
    {u"8e+", 8.0L},
    {u"80e-1", 8.0L},
    {u"1e1", 10.0L},
    {u"1E+2", 100.0L},
    {u".e5", 0.0L},
    {u"007", 7.0L},
    {u"8,5", 8.5L, u','},
    {u"1e-4999", 0.0L},
    // 10^27 is the largest power of ten that is exact in the extended format.
    {u"1234567890123456789e-27", 1234567890123456789e-27L},
    {u"9999999999999999999", 9999999999999999999.0L},
};

TEST(ReadBeatText, AcceptedTextsReadBitForBit) {
    for (const Accepted& c : acceptedCases) {
        SCOPED_TRACE(Utf8(c.text));
        const auto value = ReadBeatText(c.text, c.decimal);
        // ASSERT ends the test here, since the next line dereferences the optional.
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(SameBits(*value, c.value));
    }
}

// The sign survives each way of reaching zero: no digits at all, zero digits, a zero with an
// exponent, and a nonzero digit scaled below the smallest extended value, as in "-1e-4999".
TEST(ReadBeatText, MinusBeforeZeroGivesNegativeZero) {
    for (const char16_t* text : {u"-0", u"-.", u"-0.000", u"-0e5", u"-1e-4999"}) {
        SCOPED_TRACE(Utf8(text));
        const auto value = ReadBeatText(text, u'.');
        ASSERT_TRUE(value.has_value());
        EXPECT_TRUE(SameBits(*value, -0.0L));
    }
    // The counterpart: without a minus the sign bit stays clear.
    EXPECT_FALSE(Negative(*ReadBeatText(u"0", u'.')));
}

TEST(ReadBeatText, RejectedTexts) {
    // Whole strings are stored instead of pointers because one entry contains a NUL, which would
    // end a pointer-based text early. The explicit lengths keep that NUL and build the lone
    // surrogate as a single unit.
    const std::u16string rejected[] = {u"",
                                       u" ",
                                       u"   ",
                                       u"+",
                                       u"-",
                                       u"e5",
                                       u"E",
                                       u"+e1",
                                       u"- 8",
                                       u"+ 8",
                                       u"\t8",
                                       u"8\t",
                                       u"\u30008",
                                       u"8\u3000",
                                       u"1,000",
                                       u"8 beats",
                                       u"8..",
                                       u"8.5.",
                                       u"1e5000",
                                       u"1e-5000",
                                       u"1e50000",
                                       u"0x10",
                                       u"INF",
                                       u"nan",
                                       u"\uFF18",
                                       u"8 e5",
                                       u"8e 5",
                                       u"8e+-5",
                                       u"--8",
                                       u"+-8",
                                       u"8-",
                                       u"1e5.",
                                       u"8,5",
                                       u"٨",
                                       u"8\u00A0",
                                       std::u16string(u"8\0", 2),
                                       std::u16string(u"\xDC00", 1)};
    for (const auto& text : rejected) {
        SCOPED_TRACE(Utf8(text));
        EXPECT_FALSE(ReadBeatText(text, u'.').has_value());
    }
}

// The separator is a parameter, so a point is refused as soon as a comma is configured, and the
// other way round.
TEST(ReadBeatText, SeparatorIsOnlyTheConfiguredOne) {
    EXPECT_FALSE(ReadBeatText(u"8.5", u',').has_value());
    EXPECT_TRUE(ReadBeatText(u"8,5", u',').has_value());
    EXPECT_TRUE(ReadBeatText(u"8\u066B5", u'\u066B').has_value());
    // A locale with no decimal separator: no character stands for one.
    EXPECT_FALSE(ReadBeatText(u"8.5", u'\0').has_value());
    // The literal is split because "\05" would be read as one octal escape. The length 3 covers
    // the 8, the NUL and the 5, and shows that a NUL in the text does not match the NUL that means
    // no separator.
    EXPECT_FALSE(ReadBeatText(std::u16string(u"8\0"
                                             u"5",
                                             3),
                              u'\0')
                     .has_value());
    // Without a separator, whole numbers still read normally.
    EXPECT_TRUE(SameBits(*ReadBeatText(u"85", u'\0'), 85.0L));
}

// The cases fit a rule where another exponent digit is taken only while the value so far is below
// 500. "4999" passes through 4, 49 and 499, so its last 9 is still read. "5000" reaches 500 after
// three digits, and the leftover 0 makes the text invalid. Leading zeros add nothing to the value,
// so they use up none of the limit.
TEST(ReadBeatText, ExponentDigitsAreReadUpToFiveHundred) {
    struct Case {
        const char16_t* text;
        bool accepted;
    };
    // In "0.0001e4935" the four fraction digits lower the scale to 4931, which brings the value
    // back into range.
    const Case cases[] = {
        {u"1e4999", false}, // read in full, but 10^4999 is beyond the extended range
        {u"0.0001e4935", true}, {u"1e0500", true},   {u"1e499", true},
        {u"1e5000", false}, // the last 0 is left unread
        {u"1e-4999", true},     {u"1e-5000", false}, {u"1e00000000499", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(ReadBeatText(c.text, u'.').has_value(), c.accepted);
    }
}

TEST(ReadBeatText, LargeScalesComeFromTheTablesWithinRounding) {
    // Beyond 10^27 the table entries are rounded, so only closeness is promised.
    for (const char* text : {"1e0500", "1e4931", "3e-4000", "1e-40", "12345e300"}) {
        SCOPED_TRACE(text);
        const auto value = ReadBeatText(FromUtf8(text), u'.');
        ASSERT_TRUE(value.has_value());
        const long double nearest = std::strtold(text, nullptr);
        // The error is relative to the reference, which is positive for all five texts. An
        // extended value has 64 significant bits, so 2^-61 leaves room for a few units in the last
        // place.
        EXPECT_LE(std::fabs(ToLongDouble(*value) - nearest) / nearest, 0x1p-61L);
    }
}

// The largest extended value is about 1.19 * 10^4932. 4932 nines stay just below 10^4932 and fit,
// while one more nine overflows. The exponent cannot rescue the longer text, although the scaled
// number itself would be small.
TEST(ReadBeatText, DigitsThatReachTheLimitAreRejectedWhateverTheExponent) {
    const std::u16string digits(4933, u'9');
    EXPECT_FALSE(ReadBeatText(digits, u'.').has_value());
    EXPECT_FALSE(ReadBeatText(digits + u"e-4999", u'.').has_value());
    EXPECT_TRUE(ReadBeatText(std::u16string(4932, u'9'), u'.').has_value());
}

TEST(ReadBeatText, AMillionDigitsAreRejectedLikeTheFirstThatReachTheLimit) {
    std::u16string digits;
    for (int i = 0; i < 1'000'000; ++i) {
        digits.push_back(static_cast<char16_t>(u'1' + i % 9));
    }
    EXPECT_FALSE(ReadBeatText(digits, u'.').has_value());
    // Fraction digits run into the same limit: this number is only about 1.2 * 10^-401, yet its
    // digits alone are too many.
    EXPECT_FALSE(ReadBeatText(u"0." + digits + u"e-400", u'.').has_value());
}

TEST(ReadBeatText, LeadingZerosChangeNoBit) {
    // More than 19 significant digits: the later ones are added with rounding.
    const std::u16string significant = u"12345678901234567890123456789";
    // A million zeros would exceed any digit limit if leading zeros were counted towards it.
    const std::u16string zeros(1'000'000, u'0');
    struct Case {
        const char* name;
        std::u16string withZeros;
        std::u16string without;
    };
    // Each pair must denote the same number at the same scale. For the zeros after the point, 30
    // zeros and 29 digits make 59 fraction digits, so the plain text carries e-59. Twenty zeros
    // are more than the 19 digits that fit exactly, so counting them as significant would change
    // the rounding.
    const Case cases[] = {
        {"one zero", u"0" + significant, significant},
        {"twenty zeros", std::u16string(20, u'0') + significant, significant},
        {"a million zeros", zeros + significant, significant},
        {"a million zeros, a fraction", zeros + u"." + significant, u"." + significant},
        {"zeros after the point", u"0." + std::u16string(30, u'0') + significant,
         significant + u"e-" + FromUtf8(std::to_string(30 + significant.size()))},
        {"only zeros", zeros + u"." + zeros, u"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto withZeros = ReadBeatText(c.withZeros, u'.');
        const auto without = ReadBeatText(c.without, u'.');
        ASSERT_TRUE(withZeros.has_value());
        ASSERT_TRUE(without.has_value());
        EXPECT_TRUE(SameBits(*withZeros, ToLongDouble(*without)));
    }
}

TEST(ReadBeatText, VeryLongFractionsScaleToZero) {
    // The scale is far below -5120: the value is 0 by rule, not an error.
    const std::u16string text = u"0." + std::u16string(6000, u'0') + u"1";
    // The scale here is -6001, taken from the number of fraction digits, so the limit on written
    // exponents plays no part.
    const auto value = ReadBeatText(text, u'.');
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(SameBits(*value, 0.0L));
}

TEST(ReadBeatText, NearestValueAgainstStrtoldWithin19DigitsAndScale27) {
    // The fixed seed makes every run use the same texts, so a failure can be repeated.
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 20000; ++i) {
        // At most 19 digits keep the integer below 2^64, and scales from -27 to 27 use only exact
        // powers of ten. One multiplication or division then rounds once, which gives the nearest
        // value.
        const int digitCount = 1 + static_cast<int>(random() % 19);
        std::string digits;
        for (int d = 0; d < digitCount; ++d) {
            digits.push_back(static_cast<char>('0' + random() % 10));
        }
        const int scale = static_cast<int>(random() % 55) - 27;
        const std::string text = digits + "e" + std::to_string(scale);
        SCOPED_TRACE(text);
        const auto value = ReadBeatText(FromUtf8(text), u'.');
        ASSERT_TRUE(value.has_value());
        // ASSERT stops at the first mismatch instead of reporting up to 20000 of them.
        ASSERT_TRUE(SameBits(*value, std::strtold(text.c_str(), nullptr)));
    }
}

TEST(ReadBeatText, LeavesNoFloatingPointFlagPending) {
    // The convention has to be in force first, since the loop compares the control word with it
    // after each reading.
    SetFpuConvention();
    // The texts take different ways out: a result too small to represent, an inexact one, one near
    // the top of the range, and a rejected text.
    for (const char16_t* text : {u"1e-4999", u"0.1", u"1e4932", u"x"}) {
        ReadBeatText(text, u'.');
        EXPECT_FALSE(FpuErrorFlagsPending()) << Utf8(text);
        EXPECT_EQ(Get8087CW(), ConventionControlWord);
    }
}

// The parts are reported as written. The trailing zero of "340" stays, because each fraction digit
// counts in the scale, and the exponent is not yet adjusted for them: the value is 12340 * 10^-10.
TEST(LexBeatText, ReportsTheParts) {
    const auto lexeme = LexBeatText(u" -12.340e-7 ", u'.');
    ASSERT_TRUE(lexeme.has_value());
    EXPECT_TRUE(lexeme->negative);
    EXPECT_EQ(lexeme->integerDigits, u"12");
    EXPECT_EQ(lexeme->fractionDigits, u"340");
    EXPECT_EQ(lexeme->exponent, -7);
}

} // namespace
} // namespace quendal
