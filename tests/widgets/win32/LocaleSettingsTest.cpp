/*
 * Checks which separators are read from the Windows regional settings, first for fixed locale ids
 * and then for the current user's locale with changed values. The latter tests write to the user's
 * real settings through UserLocaleOverride, which saves a value on construction and puts it back
 * on destruction. The guard must therefore exist before the first Set and outlive the reads that
 * depend on it.
 */
#include "platform/widgets/win32/LocaleSettings.h"

#include "platform/widgets/LocaleSettings.h"
#include "platform/widgets/win32/WinApi.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace quendal::win32 {
namespace {

TEST(Win32LocaleSettings, ReadsTheSeparatorsOfNamedLocales) {
    struct Case {
        const char* name;
        std::uint32_t locale;
        TFormatSettings expected;
    };
    // The expected values stand in the order time, thousands, decimal: German has a point between
    // thousands and a comma before decimals.
    const Case cases[] = {
        {"US English", 0x0409, {u':', u',', u'.'}},
        {"German", 0x0407, {u':', u'.', u','}},
        {"Japanese", 0x0411, {u':', u',', u'.'}},
        {"Italian (Switzerland)", 0x0810, {u':', u'\u2019', u'.'}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSettingsOfLocale(c.locale), c.expected) << c.name;
    }
}

TEST(Win32LocaleSettings, AnUnknownLocaleGivesTheDefaults) {
    EXPECT_EQ(FormatSettingsOfLocale(0x7FFF0000), DefaultFormatSettings);
}

// The user's own overrides of the regional settings, restored when the test ends.
class UserLocaleOverride {
public:
    explicit UserLocaleOverride(LCTYPE item) : item_(item) {
        std::array<wchar_t, 80> saved{};
        saved_.assign(saved.data(), static_cast<std::size_t>(GetLocaleInfoW(
                                        LOCALE_USER_DEFAULT, item, saved.data(), 80)));
        // GetLocaleInfoW counts the terminator, so a saved "," comes back as length 2 and is cut
        // to 1; a failed call gives 0, and pop_back on an empty string would be undefined.
        if (!saved_.empty()) {
            saved_.pop_back(); // the terminator
        }
    }
    ~UserLocaleOverride() { (void)SetLocaleInfoW(LOCALE_USER_DEFAULT, item_, saved_.c_str()); }
    // A copy would write the saved value back a second time, possibly over a later change.
    UserLocaleOverride(const UserLocaleOverride&) = delete;
    UserLocaleOverride& operator=(const UserLocaleOverride&) = delete;

    [[nodiscard]] bool Set(const wchar_t* value) const {
        return SetLocaleInfoW(LOCALE_USER_DEFAULT, item_, value) != FALSE;
    }

private:
    LCTYPE item_;
    std::wstring saved_;
};

TEST(Win32LocaleSettings, UserValuesOfEveryLengthFollowTheRule) {
    struct Case {
        const char* name;
        const wchar_t* value;
        char16_t expected;
    };
    // A single character is taken as it is, an empty value gives the null character, and a longer
    // one such as "ab" gives the fallback passed in, here the comma.
    constexpr Case cases[] = {
        {"one character", L"'", u'\''},
        {"empty", L"", u'\0'},
        {"two characters", L"ab", u','},
    };
    // One guard spans the whole loop, so the value saved is the user's own and not that of an
    // earlier case; it is restored even when an assertion leaves the test early.
    const UserLocaleOverride thousands(LOCALE_STHOUSAND);
    for (const Case& c : cases) {
        ASSERT_TRUE(thousands.Set(c.value)) << c.name;
        EXPECT_EQ(ReadLocaleSeparator(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, u','), c.expected)
            << c.name;
    }
}

TEST(Win32LocaleSettings, EmptyValuesLeaveOutTheTimeAndThousandsSeparatorsOnly) {
    const UserLocaleOverride time(LOCALE_STIME);
    const UserLocaleOverride thousands(LOCALE_STHOUSAND);
    const UserLocaleOverride decimal(LOCALE_SDECIMAL);
    ASSERT_TRUE(time.Set(L""));
    ASSERT_TRUE(thousands.Set(L""));
    ASSERT_TRUE(decimal.Set(L""));
    const TFormatSettings settings = FormatSettingsOfLocale(LOCALE_USER_DEFAULT);
    EXPECT_EQ(int(settings.TimeSeparator), 0);
    EXPECT_EQ(int(settings.ThousandSeparator), 0);
    // Unlike the other two, an empty decimal separator falls back to the point.
    EXPECT_EQ(int(settings.DecimalSeparator), int(u'.'));
}

TEST(Win32LocaleSettings, UserSettingsFollowTheThreadUntilItIsResetToTheUser) {
    const UserLocaleOverride decimal(LOCALE_SDECIMAL);
    ASSERT_TRUE(decimal.Set(L"!"));
    // With the thread set to German the comma is read and the user's "!" is not; it shows once the
    // thread is back on the user's locale.
    ASSERT_NE(SetThreadLocale(0x0407), FALSE);
    EXPECT_EQ(UserFormatSettings().DecimalSeparator, u',');
    ResetThreadLocaleToUser();
    EXPECT_EQ(UserFormatSettings().DecimalSeparator, u'!');
    EXPECT_EQ(UserFormatSettings(), FormatSettingsOfLocale(LOCALE_USER_DEFAULT));
}

} // namespace
} // namespace quendal::win32
