// The edit box against Qt's own line edit as the oracle: what each shows for
// every character.

#include "platform/widgets/qt/DisplayText.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <string_view>

using namespace quendal;
using namespace std::literals;

namespace {

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// What Qt's line edit draws for a text (of at most its longest length, 32767).
QString ShownByQt(const QString& text) {
    QLineEdit oracle;
    oracle.setText(text);
    return oracle.displayText();
}

struct ShownCase {
    const char* name;
    std::u16string_view text;
    std::u16string_view shown;
};

constexpr ShownCase ShownCases[] = {
    {"NUL", u"1\0002"sv, u"1 2"sv},
    {"bell and backspace", u"\u0007\u0008"sv, u"  "sv},
    {"tab stays", u"1\t2"sv, u"1\t2"sv},
    {"line feed, vertical tab, form feed, carriage return", u"\n\u000B\u000C\r"sv, u"    "sv},
    {"escape and unit separator", u"\u001B\u001F"sv, u"  "sv},
    {"space and DEL stay", u" \u007F"sv, u" \u007F"sv},
    {"next line stays", u"\u0085"sv, u"\u0085"sv},
    {"line and paragraph separators", u"\u2028\u2029"sv, u"  "sv},
    {"object replacement character", u"a\uFFFCb"sv, u"a b"sv},
    {"zero-width space stays", u"\u200B"sv, u"\u200B"sv},
    {"digits and letters stay", u"12.5x"sv, u"12.5x"sv},
};

TEST(LineEditDifferential, ShowsEachCharacterAsQtsLineEditDoes) {
    for (const ShownCase& row : ShownCases) {
        const QString text = ToQString(row.text);
        EXPECT_EQ(DisplayText(text), ToQString(row.shown)) << row.name;
        EXPECT_EQ(DisplayText(text), ShownByQt(text)) << row.name << ": Qt's line edit differs";
    }
}

// Every UTF-16 unit at once, so no character outside the table is drawn differently.
TEST(LineEditDifferential, ShowsEveryCodeUnitAsQtsLineEditDoes) {
    QString every;
    for (char16_t unit = 1; unit != 0; ++unit) {
        every += QChar(unit);
    }
    const QString ours = DisplayText(every);
    QString qts;
    for (qsizetype at = 0; at < every.size(); at += QLineEdit().maxLength()) {
        qts += ShownByQt(every.mid(at, QLineEdit().maxLength()));
    }
    ASSERT_EQ(ours.size(), qts.size());
    for (qsizetype at = 0; at < ours.size(); ++at) {
        EXPECT_EQ(ours.at(at), qts.at(at))
            << "U+" << std::hex << static_cast<unsigned>(every.at(at).unicode());
    }
}

} // namespace
