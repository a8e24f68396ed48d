// The separators of the user's locale read through the real C library, from
// locales compiled into the build tree (LOCPATH), and the time format rule.

#include "platform/widgets/posix/PosixLocale.h"

#include "platform/widgets/LocaleSettings.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace quendal;
using namespace quendal::posix;

namespace {

// Sets the locale variables for one test and restores them afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    // Variables inherited from the shell that starts the tests would otherwise decide the result,
    // so all four are cleared before a test sets its own. The values are copied into strings
    // because a pointer from getenv may not outlive a later setenv or unsetenv.
    void SetUp() override {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // nullopt records a variable that was not set, which TearDown must tell apart from one
            // set to an empty string.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(Names); ++i) {
            if (saved_[i]) {
                setenv(Names[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(Names[i]);
            }
        }
    }

    // LC_ALL overrides the two category variables, and LANG is the fallback for a category with no
    // variable of its own. saved_ is matched to this array by index.
    static constexpr const char* Names[] = {"LC_ALL", "LC_NUMERIC", "LC_TIME", "LANG"};

private:
    // One entry for each of Names, in the same order. It starts empty because GoogleTest builds a
    // new fixture object for every test.
    std::vector<std::optional<std::string>> saved_;
};

struct LocaleCase {
    const char* locale;
    TFormatSettings settings; // time, thousands, decimal
};

class UserLocaleTable : public LocaleEnvironment,
                        public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(UserLocaleTable, SeparatorsAreTheCLibrarys) {
    setenv("LC_ALL", GetParam().locale, 1);
    const TFormatSettings settings = UserFormatSettings();
    EXPECT_EQ(int(settings.TimeSeparator), int(GetParam().settings.TimeSeparator));
    EXPECT_EQ(int(settings.ThousandSeparator), int(GetParam().settings.ThousandSeparator));
    EXPECT_EQ(int(settings.DecimalSeparator), int(GetParam().settings.DecimalSeparator));
}

// ja_JP writes "%H時%M分%S秒": no one separator, so the default. C and POSIX (no locale chosen)
// and a locale that cannot be loaded give the defaults too. en_ZZ, the tests' own, has empty
// numeric separators: no thousands separator, and the default decimal point.
INSTANTIATE_TEST_SUITE_P(Locales, UserLocaleTable,
                         ::testing::Values(LocaleCase{"de_DE.UTF-8", {u':', u'.', u','}},
                                           LocaleCase{"fr_FR.UTF-8", {u':', u'\u202F', u','}},
                                           LocaleCase{"de_CH.UTF-8", {u':', u'\u2019', u'.'}},
                                           LocaleCase{"fi_FI.UTF-8", {u'.', u'\u202F', u','}},
                                           LocaleCase{"ar_EG.UTF-8", {u':', u',', u'.'}},
                                           LocaleCase{"fa_IR.UTF-8", {u':', u',', u'.'}},
                                           LocaleCase{"ja_JP.UTF-8", {u':', u',', u'.'}},
                                           LocaleCase{"en_US.UTF-8", {u':', u',', u'.'}},
                                           LocaleCase{"C", {u':', u',', u'.'}},
                                           LocaleCase{"POSIX", {u':', u',', u'.'}},
                                           LocaleCase{"C.UTF-8", {u':', u',', u'.'}},
                                           LocaleCase{"xx_YY.UTF-8", {u':', u',', u'.'}},
                                           LocaleCase{"en_ZZ.UTF-8", {u':', u'\0', u'.'}}),
                         [](const auto& info) {
                             // GoogleTest wants unique test names of letters, digits and
                             // underscores, so "de_DE.UTF-8" becomes "de_DE_UTF_8".
                             std::string name = info.param.locale;
                             for (char& c : name) {
                                 c = (c == '.' || c == '-') ? '_' : c;
                             }
                             return name;
                         });

using UserLocale = LocaleEnvironment;

// The environment changes between calls, so this also requires each call to read it afresh. LANG
// alone gives the German numeric separators while LC_TIME gives the Finnish dot; LC_NUMERIC then
// replaces both numeric separators and leaves the time one; LC_ALL finally wins over all three.
TEST_F(UserLocale, EachCategoryFromItsOwnVariable) {
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_TIME", "fi_FI.UTF-8", 1);
    EXPECT_EQ(UserFormatSettings(), (TFormatSettings{u'.', u'.', u','}));
    setenv("LC_NUMERIC", "de_CH.UTF-8", 1);
    EXPECT_EQ(UserFormatSettings(), (TFormatSettings{u'.', u'\u2019', u'.'}));
    setenv("LC_ALL", "fr_FR.UTF-8", 1); // overrides both
    EXPECT_EQ(UserFormatSettings(), (TFormatSettings{u':', u'\u202F', u','}));
}

// This is the level below the defaults: nullopt means the locale offers no usable value. For ja_JP
// the time separator is nullopt here, while UserFormatSettings turns it into a colon in the table
// above.
TEST_F(UserLocale, RawValuesDecodedToUtf16) {
    setenv("LC_ALL", "de_CH.UTF-8", 1);
    EXPECT_EQ(UserLocaleValue(LocaleItem::ThousandSeparator), std::u16string(u"\u2019"));
    EXPECT_EQ(UserLocaleValue(LocaleItem::DecimalSeparator), std::u16string(u"."));
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(UserLocaleValue(LocaleItem::TimeSeparator), std::nullopt);
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(UserLocaleValue(LocaleItem::ThousandSeparator), std::nullopt);
}

TEST_F(UserLocale, ProcessLocaleIsLeftAlone) {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    (void)UserFormatSettings();
    // A null second argument only queries. A C program starts in the "C" locale, and if the lookup
    // switched it to German, number formatting and parsing through the C library would use a
    // decimal comma throughout the process.
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}

struct FormatCase {
    const char* name;
    const char16_t* format;
    const char16_t* separator; // nullptr: none
};

class TimeFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimeFormatTable, SeparatorBetweenTheFields) {
    // The second argument is the 12-hour format that stands behind %r, which holds no separator of
    // its own.
    const auto found = TimeSeparatorOfTimeFormat(GetParam().format, u"%I:%M:%S %p");
    // No separator and an empty one are different answers: "%H" finds nullopt, while "%H%M%S"
    // finds an empty string.
    if (GetParam().separator == nullptr) {
        EXPECT_EQ(found, std::nullopt);
    } else {
        EXPECT_EQ(found, std::u16string(GetParam().separator));
    }
}

// The separator is the text between the hour and the minute. Text before the hour or after the
// last field does not count, nor do flags, widths and the O modifier, so "%-k h %_2M" gives " h ".
// A seconds field is optional, but if present it must be set off by the same text: the Japanese
// format has different signs in the two places and gives none. Another field between hour and
// minute, or a format ending in a lone percent sign, gives none too.
INSTANTIATE_TEST_SUITE_P(
    Formats, TimeFormatTable,
    ::testing::Values(
        FormatCase{"colons", u"%H:%M:%S", u":"}, FormatCase{"T", u"%T", u":"},
        FormatCase{"R", u"%R", u":"}, FormatCase{"r_twelve_hour", u"%r", u":"},
        FormatCase{"dots", u"%H.%M.%S", u"."},
        FormatCase{"zone_and_am_pm", u"%Z %I:%M:%S %p", u":"},
        FormatCase{"alternative_digits", u"%OH:%OM:%OS", u":"},
        FormatCase{"flags_and_width", u"%-k h %_2M", u" h "},
        FormatCase{"percent", u"%l%%%M", u"%"}, FormatCase{"nothing_between", u"%H%M%S", u""},
        FormatCase{"no_second", u"%H:%M", u":"}, FormatCase{"am_pm_after", u"%H:%M %p", u":"},
        FormatCase{"japanese", u"%H時%M分%S秒", nullptr},
        FormatCase{"field_between", u"%H:%p:%M", nullptr}, FormatCase{"no_hour", u"%M:%S", nullptr},
        FormatCase{"no_minute", u"%H", nullptr}, FormatCase{"empty", u"", nullptr},
        FormatCase{"cut_short", u"%H:%", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
