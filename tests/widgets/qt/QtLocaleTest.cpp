// The separators of a Qt locale: the time separator found in its time format,
// and the three separators of whole locales.

#include "platform/widgets/qt/LocaleSettings.h"

#include <gtest/gtest.h>

using namespace quendal;

namespace {

struct TimeFormatCase {
    const char* name;
    const char* format;
    const char* separator; ///< nullptr when the format lacks the hour or the minute field
};

// Text in single quotes is literal in a Qt format, so the first m in "HH'm'mm" is the separator
// and not the minute field. A doubled quote stands for one quote character, and the AP after the
// minutes in "h:mm AP" plays no part.
constexpr TimeFormatCase TimeFormatCases[] = {
    {"colon", "HH:mm:ss", ":"},
    {"12-hour", "h:mm AP", ":"},
    {"dot", "H.mm", "."},
    {"quoted text", "HH 'h' mm", " h "},
    {"quoted m is literal", "HH'm'mm", "m"},
    {"doubled quote", "HH''mm", "'"},
    {"nothing between", "HHmm", ""},
    {"no hour", "mm:ss", nullptr},
    {"no minute", "HH", nullptr},
};

TEST(QtLocale, TimeSeparatorOfFormat) {
    for (const TimeFormatCase& row : TimeFormatCases) {
        const std::optional<QString> found = TimeSeparatorOfFormat(QString::fromUtf8(row.format));
        // A missing separator and an empty one are kept apart: "HHmm" must give a value that is
        // empty, while "mm:ss" must give no value.
        if (row.separator == nullptr) {
            EXPECT_FALSE(found.has_value()) << row.name;
        } else {
            // The assertion stops the test before the next line dereferences an empty optional.
            ASSERT_TRUE(found.has_value()) << row.name;
            EXPECT_EQ(found->toStdString(), row.separator) << row.name;
        }
    }
}

struct LocaleCase {
    const char* name;
    TFormatSettings settings;
};

// The expectations follow Qt's own locale data, which can differ from the C library's: the Finnish
// thousands separator is U+00A0 here but U+202F in the table for the C library.
constexpr LocaleCase LocaleCases[] = {
    {"en_US", {u':', u',', u'.'}},      {"de_DE", {u':', u'.', u','}},
    {"fr_FR", {u':', u'\u202F', u','}}, {"fi_FI", {u'.', u'\u00A0', u','}},
    {"C", {u':', u',', u'.'}},
};

TEST(QtLocale, FormatSettingsFromLocale) {
    for (const LocaleCase& row : LocaleCases) {
        const TFormatSettings settings =
            FormatSettingsFromLocale(QLocale(QString::fromUtf8(row.name)));
        // Integer comparison makes a failure print the code unit, which tells the different kinds
        // of space apart.
        EXPECT_EQ(int(settings.TimeSeparator), int(row.settings.TimeSeparator)) << row.name;
        EXPECT_EQ(int(settings.ThousandSeparator), int(row.settings.ThousandSeparator)) << row.name;
        EXPECT_EQ(int(settings.DecimalSeparator), int(row.settings.DecimalSeparator)) << row.name;
    }
}

} // namespace
