// The "#.00" rate text: fixed form up to 18 integer digits, scientific beyond,
// with the rounding rules of each range.

#include "ExtendedValue.h"
#include "measure/Tempo.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace quendal {
namespace {

struct Case {
    long double rate;
    const char16_t* expected;
    char16_t decimal = u'.';
};

const Case cases[] = {
    {0.0L, u".00"},
    {-0.0L, u".00"},
    {11999.0L / 100.0L, u"119.99"},
    {0.5L, u".50"},
    {7.0L, u"7.00"},
    {-5.0L / 100.0L, u"-.05"},
    {1.0L / 100.0L, u".01"},
    {99999999999999.99L, u"99999999999999.99"},
    {999999999999999.99L, u"999999999999999.99"},
    {9999999999999999.99L, u"9999999999999999.99"},
    {1285714308534857142.0L / 100.0L, u"12857143085348571.40"},
    {959999996067840000.0L, u"959999996067840000.00"},
    {-959999996067840000.0L, u"-959999996067840000.00"},
    {999999999999999999.0L, u"999999999999999999.00"},
    {1e18L, u"1E18"},
    {1.19999997935616E18L, u"1.19999997935616E18"},
    {6.00000012024526E21L, u"6.00000012024526E21"},
    {-6.00000012024526E21L, u"-6.00000012024526E21"},
    {2.04169407983117E40L, u"2.04169407983117E40"},
    // A 16th digit of 5 rounds the 15 shown digits up, with carry.
    {1.999999999999995E20L, u"2E20"},
    {1.234567890123454E20L, u"1.23456789012345E20"},
    {2.1e45L, u"2.1E45"},
    {119.99L, u"119,99", u','},
    {0.5L, u"50", u'\0'},
    {1.5e20L, u"1\u066B5E20", u'\u066B'},
};

using test::ToExtended;

std::string Written(long double rate, char16_t decimal = u'.') {
    return ToUtf8(RateText(ToExtended(rate), decimal));
}

TEST(RateText, WritesEachRange) {
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUtf8(c.expected));
        EXPECT_EQ(Written(c.rate, c.decimal), ToUtf8(c.expected));
    }
}

TEST(RateText, EighteenDigitRoundingTiesToEven) {
    // Both values are exact in the extended format and need 19 digits:
    // the tie at the 18th digit goes to the even one.
    EXPECT_EQ(Written(18014398509481986.25L), "18014398509481986.20");
    EXPECT_EQ(Written(18014398509481986.75L), "18014398509481986.80");
}

TEST(RateText, TinyValuesThatRoundToZeroCarryNoSign) {
    EXPECT_EQ(Written(-0.001L), ".00");
    EXPECT_EQ(Written(0.005L), ".01");
}

TEST(RateText, EveryHundredthIsWrittenExactly) {
    // The calculation hands over t / 100 for a whole t; below 10^16 the text is
    // exactly t with the separator before its last two digits.
    std::mt19937_64 random(42);
    for (int i = 0; i < 200000; ++i) {
        const int magnitude = static_cast<int>(random() % 18);
        std::uint64_t limit = 1;
        for (int k = 0; k <= magnitude; ++k) {
            limit *= 10;
        }
        const std::uint64_t t = random() % limit;
        const Extended rate = test::Traits::FromUnsigned(t) / test::Traits::FromUnsigned(100);
        char buffer[32];
        if (t >= 100) {
            std::snprintf(buffer, sizeof buffer, "%llu.%02llu",
                          static_cast<unsigned long long>(t / 100),
                          static_cast<unsigned long long>(t % 100));
        } else {
            std::snprintf(buffer, sizeof buffer, ".%02llu", static_cast<unsigned long long>(t));
        }
        const std::string expected = buffer;
        ASSERT_EQ(ToUtf8(RateText(rate, u'.')), expected) << t;
        if (t != 0) {
            std::string negative = "-";
            negative += expected;
            ASSERT_EQ(ToUtf8(RateText(-rate, u'.')), negative) << t;
        }
    }
}

} // namespace
} // namespace quendal
