/*
 * Checks message formatting, UTF-8 conversion, the exception classes and the default separators.
 * Expected sentences are partly written out and partly fetched through MessageText, so a change to
 * the wording of a message must be carried into the literals here.
 */
#include "platform/runtime/SysUtils.h"

#include "platform/runtime/Messages.h"

#include <gtest/gtest.h>

namespace quendal {
namespace {

TEST(FormatMessage, SubstitutesTheArgumentLiterally) {
    struct Case {
        std::u16string argument;
        std::u16string expected;
    };
    // The case with a NUL inside gives its lengths, 3 and 20 units, because a string built from a
    // bare pointer would end at the NUL.
    const Case cases[] = {
        {u"8 beats", u"'8 beats' は浮動小数点数ではありません"},
        {u"", u"'' は浮動小数点数ではありません"},
        {u"%s%n%d%%", u"'%s%n%d%%' は浮動小数点数ではありません"},
        {u"'\"", u"''\"' は浮動小数点数ではありません"},
        {std::u16string(u"a\0b", 3), std::u16string(u"'a\0b' は浮動小数点数ではありません", 20)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatMessage(MessageText(MessageId::InvalidFloat), c.argument), c.expected);
    }
    // This text comes back unchanged, the argument left out.
    EXPECT_EQ(FormatMessage(MessageText(MessageId::Overflow), u"ignored"),
              MessageText(MessageId::Overflow));
}

TEST(Utf, RoundTripsAndReplacesWhatCannotBeEncoded) {
    const std::u16string text = u"Beat 8 — 拍 😀";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
    EXPECT_EQ(ToUtf8(std::u16string(1, char16_t{0xD800})), "\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(std::u16string{char16_t{0xDC00}, u'x'}), "\xEF\xBF\xBDx");
    // Malformed input yields one U+FFFD for each byte in these three cases, not one for the whole
    // sequence.
    EXPECT_EQ(FromUtf8("\xC0\x80"), u"\uFFFD\uFFFD");           // overlong NUL
    EXPECT_EQ(FromUtf8("\xED\xA0\x80"), u"\uFFFD\uFFFD\uFFFD"); // encoded surrogate
    EXPECT_EQ(FromUtf8("\xF0\x9F\x98"), u"\uFFFD\uFFFD\uFFFD"); // truncated
}

TEST(Exception, KeepsMessageInnerErrorAndHierarchy) {
    const auto inner = std::make_shared<const EZeroDivide>(MessageText(MessageId::ZeroDivide));
    const EConvertError outer(u"outer", inner);
    EXPECT_EQ(outer.Message, u"outer");
    // Stops the test on a null pointer, which the next line would dereference.
    ASSERT_NE(outer.InnerException, nullptr);
    EXPECT_EQ(outer.InnerException->Message, MessageText(MessageId::ZeroDivide));
    EXPECT_STREQ(inner->what(), "0 による浮動小数点数除算");
    // Viewing the object through its base makes the casts below depend on its runtime type.
    const Exception& base = *inner;
    EXPECT_NE(dynamic_cast<const EMathError*>(&base), nullptr);
    EXPECT_NE(dynamic_cast<const EExternal*>(&base), nullptr);
    EXPECT_EQ(dynamic_cast<const EConvertError*>(&base), nullptr);
}

TEST(FormatSettings, DefaultsAreUsEnglish) {
    EXPECT_EQ(DefaultFormatSettings.TimeSeparator, u':');
    EXPECT_EQ(DefaultFormatSettings.ThousandSeparator, u',');
    EXPECT_EQ(DefaultFormatSettings.DecimalSeparator, u'.');
}

} // namespace
} // namespace quendal
