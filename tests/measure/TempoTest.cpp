// The whole Calc operation, from beat text and elapsed milliseconds to the
// rate text or the error, through the same entry point the window uses.

#include "measure/Tempo.h"

#include "ExtendedValue.h"
#include "WorkedExamples.h"
#include "platform/runtime/Fpu.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <typeinfo>

namespace quendal {
namespace {

using namespace test;

// Traces need narrow text, and failed comparisons then print as readable characters.
std::string Utf8(const std::u16string& text) {
    return ToUtf8(text);
}

TFormatSettings WithDecimal(char16_t separator) {
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    return settings;
}

TEST(CalcRateText, WorkedExamples) {
    for (const RateCase& c : rateCases) {
        SCOPED_TRACE(Utf8(c.beats) + " over " + std::to_string(c.elapsedMs) + " ms");
        EXPECT_EQ(Utf8(CalcRateText(c.beats, c.elapsedMs, WithDecimal(c.decimal))),
                  Utf8(c.expected));
    }
}

// Only the conversion error quotes the input, and it does so untrimmed: "- 8" comes back with its
// inner space. The other messages are fixed.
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

// True only when the call throws ErrorClass or a class derived from it. Another exception is
// swallowed and a normal return falls through; both give false and leave message as it was.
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

// Turns the run-time enumerator into the compile-time type that a catch clause needs.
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
        // This check has to be fatal: message is filled only when the class matched, so comparing
        // it after a miss would add a misleading second failure.
        ASSERT_TRUE(RaisesExpectedClass(c, message));
        EXPECT_EQ(message, ExpectedMessage(c));
    }
}

TEST(CalcRateText, NoFloatingPointStateSurvivesAFailure) {
    // Loads the control word that the loop compares with, whatever an earlier test left behind.
    SetFpuConvention();
    for (const ErrorCase& c : errorCases) {
        SCOPED_TRACE(Utf8(c.beats));
        std::u16string ignored;
        RaisesExpectedClass(c, ignored);
        EXPECT_FALSE(FpuErrorFlagsPending());
        EXPECT_EQ(Get8087CW(), ConventionControlWord);
        // A good calculation straight after each failure shows that nothing left over changes the
        // next result.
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
    EXPECT_TRUE(TempoRate(ToExtended(13.0L), 10) == ToExtended(78000.0L));
    // 13 / 25 is 0.52, so exact arithmetic would give 31200.00. The separately rounded steps end
    // just under 3120000, and truncation leaves 3119999 hundredths.
    EXPECT_TRUE(TempoRate(ToExtended(13.0L), 25) == ToExtended(3119999.0L) / ToExtended(100.0L));
}

TEST(TempoRate, TruncationKeepsTheSignOfZero) {
    // -0.0001 / 1000 * 6000000 is -0.6, which truncates to -0. Because -0 == 0 holds, equality
    // cannot show the sign and Negative must be asked too.
    const Extended r = TempoRate(ToExtended(-0.0001L), 1000);
    EXPECT_TRUE(r == ToExtended(0.0L));
    EXPECT_TRUE(Negative(r));
}

TEST(TempoRate, OverflowThresholdIsTheHalfwayValue) {
    // This is 2^128 - 2^103, midway between the largest single and 2^128; the tie goes to even,
    // which is out of range. One extended unit lower still narrows to the largest single and must
    // not throw.
    const Extended halfway = ToExtended(0x1.FFFFFFp127L);
    const Extended below = Traits::FromBits({0xFFFFFF7FFFFFFFFF, 0x407E});
    EXPECT_THROW(TempoRate(halfway, 1000), EOverflow);
    EXPECT_THROW(TempoRate(-halfway, 1000), EOverflow);
    EXPECT_NO_THROW(TempoRate(below, 1000));
    EXPECT_NO_THROW(TempoRate(-below, 1000));
}

} // namespace
} // namespace quendal
