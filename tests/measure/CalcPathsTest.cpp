// The whole Calc operation on the software path against the x87 path: the
// same rate text, or the same error class with the same message, for the
// worked examples and for random beat texts and intervals of every kind.
// QUENDAL_CALC_PATH_CASES sets how many random cases run (default 10^6,
// 10^5 under sanitizers).

#include "WorkedExamples.h"
#include "measure/Tempo.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <typeinfo>

#if QUENDAL_X87_LONG_DOUBLE

namespace quendal {
namespace {

using namespace test;

TFormatSettings WithDecimal(char16_t separator) {
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    return settings;
}

// "ok " and the text, or the error's class and its message.
template <class T>
std::string Outcome(std::u16string_view text, std::uint32_t elapsedMs, char16_t separator) {
    try {
        return "ok " + ToUtf8(CalcRateTextIn<T>(text, elapsedMs, WithDecimal(separator)));
    } catch (const Exception& error) {
        return std::string(typeid(error).name()) + " " + ToUtf8(error.Message);
    }
}

::testing::AssertionResult SamePaths(std::u16string_view text, std::uint32_t elapsedMs,
                                     char16_t separator) {
    const std::string hardware = Outcome<long double>(text, elapsedMs, separator);
    const std::string software = Outcome<SoftExtended>(text, elapsedMs, separator);
    if (hardware == software) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "'" << ToUtf8(text) << "' over " << elapsedMs
                                         << " ms: x87 " << hardware << ", software " << software;
}

TEST(CalcPaths, WorkedExamplesAgree) {
    for (const RateCase& c : rateCases) {
        EXPECT_TRUE(SamePaths(c.beats, c.elapsedMs, c.decimal));
        EXPECT_EQ(Outcome<SoftExtended>(c.beats, c.elapsedMs, c.decimal),
                  "ok " + ToUtf8(c.expected));
    }
    for (const ErrorCase& c : errorCases) {
        EXPECT_TRUE(SamePaths(c.beats, c.elapsedMs, c.decimal));
    }
}

class RandomCase {
public:
    explicit RandomCase(std::uint64_t seed) : random_(seed) {}

    // Digits, separators, exponents, signs and blanks in every mix, now and
    // then a character that makes the text invalid.
    std::u16string Text(char16_t separator) {
        std::u16string text(Below(3) == 0 ? Below(3) : 0, u' ');
        if (Below(3) == 0) {
            text.push_back(Below(2) == 0 ? u'-' : u'+');
        }
        AppendDigits(text, Below(4) == 0 ? 0 : 1 + Below(Below(6) == 0 ? 40 : 12));
        if (Below(2) == 0) {
            text.push_back(separator);
            AppendDigits(text, Below(Below(6) == 0 ? 60 : 10));
        }
        if (Below(2) == 0) {
            text.push_back(Below(2) == 0 ? u'e' : u'E');
            if (Below(2) == 0) {
                text.push_back(Below(2) == 0 ? u'-' : u'+');
            }
            const unsigned exponent =
                Below(8) == 0 ? Below(5200) : (Below(2) == 0 ? Below(50) : Below(4));
            for (const char c : std::to_string(exponent)) {
                text.push_back(static_cast<char16_t>(c));
            }
        }
        text.append(Below(4) == 0 ? Below(3) : 0, u' ');
        if (Below(50) == 0) {
            const char16_t strays[] = {u'x', u'\t', u',', u'.', u'\u3000', u'\xD800'};
            text.insert(Below(static_cast<unsigned>(text.size()) + 1), 1, strays[Below(6)]);
        }
        return text;
    }

    std::uint32_t Interval() {
        switch (Below(6)) {
        case 0:
            return Below(20);
        case 1:
            return (1U << 24) - 4 + Below(8);
        case 2:
            return static_cast<std::uint32_t>(random_());
        case 3:
            return ~Below(16);
        default:
            return 100 + Below(600000);
        }
    }

    unsigned Below(unsigned limit) { return static_cast<unsigned>(random_() % limit); }

private:
    void AppendDigits(std::u16string& text, unsigned count) {
        for (unsigned i = 0; i < count; ++i) {
            text.push_back(static_cast<char16_t>(u'0' + Below(10)));
        }
    }

    std::mt19937_64 random_;
};

// Sanitizers slow every case down tenfold or more: a tenth of the cases there.
#ifdef __SANITIZE_ADDRESS__
constexpr std::uint64_t DefaultCases = 100'000;
#else
constexpr std::uint64_t DefaultCases = 1'000'000;
#endif

std::uint64_t CaseCount() {
    const char* text = std::getenv("QUENDAL_CALC_PATH_CASES");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : DefaultCases;
}

TEST(CalcPaths, RandomTextsAndIntervalsAgree) {
    RandomCase source(20261215);
    const std::uint64_t count = CaseCount();
    int failures = 0;
    for (std::uint64_t i = 0; i < count && failures < 20; ++i) {
        const char16_t separator = source.Below(4) == 0 ? u',' : u'.';
        const std::u16string text = source.Text(separator);
        const ::testing::AssertionResult same = SamePaths(text, source.Interval(), separator);
        EXPECT_TRUE(same);
        failures += same ? 0 : 1;
    }
    RecordProperty("cases", std::to_string(count));
}

} // namespace
} // namespace quendal

#endif
