// The whole Calc operation, from beat text and elapsed milliseconds to the
// rate text or the error, through the same entry point the window uses.

#include "measure/Tempo.h"

#include "platform/runtime/Fpu.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <typeinfo>

namespace quendal {
namespace {

std::string Utf8(const std::u16string& text) {
    return ToUtf8(text);
}

TFormatSettings WithDecimal(char16_t separator) {
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    return settings;
}

struct RateCase {
    const char16_t* beats;
    std::uint32_t elapsedMs;
    const char16_t* expected;
    char16_t decimal = u'.';
};

// The documented worked examples; the truncation makes every earlier
// rounding visible, so each row pins the exact chain.
const RateCase rateCases[] = {
    {u"8", 4000, u"119.99"},
    {u"4", 2000, u"119.99"},
    {u"16", 8000, u"119.99"},
    {u"3", 1500, u"119.99"},
    {u"2", 1000, u"119.99"},
    {u"120", 60000, u"119.99"},
    {u"1", 1000, u"59.99"},
    {u"0.5", 1000, u"29.99"},
    {u"8", 3999, u"120.03"},
    {u"8", 4001, u"119.97"},
    {u"10", 3000, u"200.00"},
    {u"7.5", 3000, u"150.00"},
    {u"7.3", 3650, u"120.00"},
    {u"60", 1000, u"3600.00"},
    {u"9", 6250, u"86.39"},
    {u"13", 10, u"78000.00"},
    {u"13", 25, u"31199.99"},
    {u"1", 60000, u"1.00"},
    {u"1", 600000, u".10"},
    {u"1", 600001, u".09"},
    {u"0.05", 60000, u".05"},
    {u"0", 1000, u".00"},
    {u"-0", 1000, u".00"},
    {u".", 1000, u".00"},
    {u"-8", 4000, u"-119.99"},
    {u"-0.5", 60000, u"-.50"},
    {u"-0.0001", 1000, u".00"},
    {u"  8  ", 4000, u"119.99"},
    {u"+8", 4000, u"119.99"},
    {u"8.", 4000, u"119.99"},
    {u"8e", 4000, u"119.99"},
    {u"8E+", 4000, u"119.99"},
    {u"80e-1", 4000, u"119.99"},
    {u".5", 1000, u"29.99"},
    {u"1e1", 4000, u"150.00"},
    {u"8,5", 4000, u"127,50", u','},
    {u"8", 4000, u"119,99", u','},
    {u"3.4028235e38", 1000, u"2.04169407983117E40"},
    {u"1e20", 1000, u"6.00000012024526E21"},
    {u"-1e20", 1000, u"-6.00000012024526E21"},
    {u"2e13", 1, u"1.19999997935616E18"},
    {u"1.6e13", 1, u"959999996067840000.00"},
    {u"1e12", 1, u"59999999754240000.00"},
    {u"1.5e12", 7, u"12857143085348571.40"},
    {u"16777217", 1, u"1006632960000.00"},
    {u"8", 16777217, u".02"},
    {u"8", 4294967295, u".00"},
    {u"100", 7, u"857142.85"},
    {u"1", 1, u"60000.00"},
    {u"1e-40", 1000, u".00"},
    {u"1e-4999", 1000, u".00"},
};

TEST(CalcRateText, WorkedExamples) {
    for (const RateCase& c : rateCases) {
        SCOPED_TRACE(Utf8(c.beats) + " over " + std::to_string(c.elapsedMs) + " ms");
        EXPECT_EQ(Utf8(CalcRateText(c.beats, c.elapsedMs, WithDecimal(c.decimal))),
                  Utf8(c.expected));
    }
}

enum class Error { Convert, Overflow, ZeroDivide, InvalidOp };

struct ErrorCase {
    std::u16string beats;
    std::uint32_t elapsedMs;
    Error error;
    char16_t decimal = u'.';
};

const ErrorCase errorCases[] = {
    {u"8.5", 4000, Error::Convert, u','},
    {u"", 4000, Error::Convert},
    {u"", 0, Error::Convert},
    {u"1,000", 4000, Error::Convert},
    {u"8 beats", 4000, Error::Convert},
    {u"\t8", 4000, Error::Convert},
    {u"- 8", 4000, Error::Convert},
    {u"1e5000", 4000, Error::Convert},
    {u"%s%n'\"", 4000, Error::Convert},
    {std::u16string(u"8\xD800", 2), 4000, Error::Convert},
    {u"8", 0, Error::ZeroDivide},
    {u"0", 0, Error::InvalidOp},
    {u"-0", 0, Error::InvalidOp},
    {u".", 0, Error::InvalidOp},
    {u"1e-50", 0, Error::InvalidOp},
    {u"1e-45", 0, Error::ZeroDivide},
    {u"3.5e38", 1000, Error::Overflow},
    {u"1e39", 0, Error::Overflow},
    {u"1e4932", 1000, Error::Overflow},
    {u"-1e39", 1000, Error::Overflow},
};

std::u16string ExpectedMessage(const ErrorCase& c) {
    switch (c.error) {
    case Error::Convert:
        return u"'" + c.beats + u"' は浮動小数点数ではありません";
    case Error::Overflow:
        return u"浮動小数点数のオーバーフロー";
    case Error::ZeroDivide:
        return u"0 による浮動小数点数除算";
    case Error::InvalidOp:
        return u"不正な浮動小数点数演算命令";
    }
    return {};
}

template <typename ErrorClass> bool Raises(const ErrorCase& c, std::u16string& message) {
    try {
        CalcRateText(c.beats, c.elapsedMs, WithDecimal(c.decimal));
    } catch (const ErrorClass& error) {
        message = error.Message;
        return true;
    } catch (...) {
    }
    return false;
}

bool RaisesExpectedClass(const ErrorCase& c, std::u16string& message) {
    switch (c.error) {
    case Error::Convert:
        return Raises<EConvertError>(c, message);
    case Error::Overflow:
        return Raises<EOverflow>(c, message);
    case Error::ZeroDivide:
        return Raises<EZeroDivide>(c, message);
    case Error::InvalidOp:
        return Raises<EInvalidOp>(c, message);
    }
    return false;
}

TEST(CalcRateText, ErrorsCarryClassAndExactMessage) {
    for (const ErrorCase& c : errorCases) {
        SCOPED_TRACE(Utf8(c.beats) + " over " + std::to_string(c.elapsedMs) + " ms");
        std::u16string message;
        ASSERT_TRUE(RaisesExpectedClass(c, message));
        EXPECT_EQ(message, ExpectedMessage(c));
    }
}

TEST(CalcRateText, NoFloatingPointStateSurvivesAFailure) {
    SetFpuConvention();
    for (const ErrorCase& c : errorCases) {
        SCOPED_TRACE(Utf8(c.beats));
        std::u16string ignored;
        RaisesExpectedClass(c, ignored);
        EXPECT_FALSE(FpuErrorFlagsPending());
        EXPECT_EQ(Get8087CW(), ConventionControlWord);
        EXPECT_EQ(Utf8(CalcRateText(u"8", 4000, TFormatSettings{})), "119.99");
        EXPECT_FALSE(FpuErrorFlagsPending());
    }
}

TEST(CalcRateText, MathErrorsShareTheirBaseClasses) {
    try {
        CalcRateText(u"8", 0, TFormatSettings{});
        FAIL() << "no error";
    } catch (const EMathError& error) {
        EXPECT_NE(dynamic_cast<const EExternal*>(&error), nullptr);
        EXPECT_NE(dynamic_cast<const Exception*>(&error), nullptr);
    }
}

TEST(CalcRateText, RepeatsGiveTheSameText) {
    const TFormatSettings settings;
    const std::u16string first = CalcRateText(u"7.3", 3650, settings);
    EXPECT_EQ(CalcRateText(u"7.3", 3650, settings), first);
}

TEST(TempoRate, StepsSixAndSevenRoundSeparately) {
    // 13 beats over 10 ms: one multiplication by 6000000 would truncate to 7799999.
    EXPECT_EQ(TempoRate(13.0L, 10), 78000.0L);
    EXPECT_EQ(TempoRate(13.0L, 25), 3119999.0L / 100.0L);
}

TEST(TempoRate, TruncationKeepsTheSignOfZero) {
    const long double r = TempoRate(-0.0001L, 1000);
    EXPECT_EQ(r, 0.0L);
    EXPECT_TRUE(std::signbit(r));
}

TEST(TempoRate, OverflowThresholdIsTheHalfwayValue) {
    constexpr long double halfway = 0x1.FFFFFFp127L;
    EXPECT_THROW(TempoRate(halfway, 1000), EOverflow);
    EXPECT_THROW(TempoRate(-halfway, 1000), EOverflow);
    EXPECT_NO_THROW(TempoRate(std::nextafter(halfway, 0.0L), 1000));
}

} // namespace
} // namespace quendal
