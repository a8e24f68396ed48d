#include "platform/widgets/Text.h"

#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WinApi.h"

namespace quendal {

// The system's own case tables, as the rest of Windows uses them.
std::u16string LowerCase(std::u16string_view text) {
    std::wstring lower = win32::Wide(text);
    if (!lower.empty()) {
        (void)CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    }
    return win32::FromWide(lower);
}

} // namespace quendal
