/*
 * Supplies two tables that the rate tests loop over: inputs with the exact text they must give,
 * and inputs with the kind of error they must raise. Each row is self-contained, and its separator
 * defaults to a point, so only rows that use a comma name one. The error rows also fix which error
 * wins when an input is wrong in more than one way.
 */
#pragma once
// The documented worked examples of the Calc operation: rate texts and errors.

#include <cstdint>
#include <string>

namespace quendal::test {

struct RateCase {
    // The beats pass through single precision: 16777217 becomes 16777216, so over 1 ms the row
    // expects 16777216 * 60000 = 1006632960000.00.
    const char16_t* beats;
    std::uint32_t elapsedMs;
    // Hundredths are cut off, not rounded, and no zero precedes the separator: 1 beat over 600001
    // ms is about 0.0999998 and reads ".09". A result cut to zero loses its minus sign.
    const char16_t* expected;
    char16_t decimal = u'.';
};

// The documented worked examples; the truncation makes every earlier
// rounding visible, so each row pins the exact chain.
inline const RateCase rateCases[] = {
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

// A new enumerator also needs a case in both switches of the rate tests, which otherwise fall
// through to an empty message or false.
enum class Error { Convert, Overflow, ZeroDivide, InvalidOp };

struct ErrorCase {
    // An owning string, unlike the pointer in RateCase, so that a row can be built with an
    // explicit length, as the one with the unpaired surrogate is.
    std::u16string beats;
    std::uint32_t elapsedMs;
    Error error;
    char16_t decimal = u'.';
};

// Rows with 0 ms show the order of checks: unreadable text fails first, then a value too large for
// a single (1e39), then the division. There 1e-50 narrows to zero and gives 0 / 0, InvalidOp,
// while 1e-45 narrows to the smallest subnormal and gives ZeroDivide.
inline const ErrorCase errorCases[] = {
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

} // namespace quendal::test
