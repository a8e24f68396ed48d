#include "platform/widgets/win32/ModulePath.h"

#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WinApi.h"

#include <algorithm>

namespace quendal::win32 {

namespace {

// Windows paths stop at 32767 characters; past this the call cannot be truncating.
constexpr std::size_t LongestPath = 32768;

} // namespace

std::u16string ExecutablePath(std::size_t initialCapacity) {
    std::wstring buffer(std::clamp<std::size_t>(initialCapacity, 1, LongestPath), L'\0');
    for (;;) {
        const DWORD written =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (written == 0) {
            return {};
        }
        // A path that fills the buffer completely may have been cut short.
        if (written < buffer.size() || buffer.size() >= LongestPath) {
            buffer.resize(written);
            return FromWide(buffer);
        }
        buffer.resize(std::min(buffer.size() * 2, LongestPath));
    }
}

} // namespace quendal::win32
