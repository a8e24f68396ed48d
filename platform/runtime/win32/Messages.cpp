// The message texts read from the executable's own string table, where the
// resource compiler put them from the same list.

#include "platform/runtime/Messages.h"

#include <string_view>
#include <windows.h>

namespace quendal {

std::u16string_view MessageTextView(MessageId id) {
    // With no room given, LoadStringW hands out the text in place, unterminated.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(GetModuleHandleW(nullptr), static_cast<UINT>(id),
                                   reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr) {
        // Every executable that links this code carries the table (the build adds it), so
        // this is a broken build: say so and end, rather than show an empty box.
        const std::wstring what = L"Message " + std::to_wstring(static_cast<unsigned>(id)) +
                                  L" is missing from the executable's string table.";
        FatalAppExitW(0, what.c_str());
    }
    return {reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length)};
}

} // namespace quendal
