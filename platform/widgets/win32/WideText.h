#pragma once
// UTF-16 texts between the layer's std::u16string and the Win32 API's wchar_t.

#include <string>
#include <string_view>

namespace quendal::win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t is a UTF-16 code unit");

/** @brief The text as a NUL-terminated wide string for the Win32 API. */
inline std::wstring Wide(std::u16string_view text) {
    return {text.begin(), text.end()};
}

/** @brief A wide text from the Win32 API as UTF-16. */
inline std::u16string FromWide(std::wstring_view text) {
    std::u16string converted(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        converted[i] = static_cast<char16_t>(text[i]);
    }
    return converted;
}

} // namespace quendal::win32
