/*
 * Checks that ExecutablePath returns the full path whatever buffer size it starts with, against a
 * path read once into a large buffer.
 */
#include "platform/widgets/win32/ModulePath.h"

#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WinApi.h"

#include <gtest/gtest.h>
#include <vector>

namespace quendal::win32 {
namespace {

std::u16string PathReadWithRoomToSpare() {
    // Longer than the longest path Windows supports, so this reading is not cut short.
    std::vector<wchar_t> buffer(65536);
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    return FromWide(std::wstring_view(buffer.data(), length));
}

TEST(Win32ModulePath, ReadsTheWholePathFromAnyStartingRoom) {
    const std::u16string expected = PathReadWithRoomToSpare();
    ASSERT_GT(expected.size(), 10U);
    EXPECT_EQ(expected.substr(expected.size() - 4), u".exe");
    // The sizes around the path's length matter most: at exactly that length the characters fit
    // but the terminator does not.
    for (const std::size_t room :
         {std::size_t{0}, std::size_t{1}, std::size_t{7}, expected.size() - 1, expected.size(),
          expected.size() + 1, std::size_t{260}, std::size_t{1} << 20U}) {
        EXPECT_EQ(ExecutablePath(room), expected) << "starting room " << room;
    }
}

} // namespace
} // namespace quendal::win32
