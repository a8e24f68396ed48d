#include "platform/widgets/win32/ControlName.h"

#include "platform/widgets/win32/WideText.h"

#include <array>

namespace quendal::win32 {

namespace {

// A window property holds a number that every process can read; a global atom turns the
// name into such a number.
constexpr wchar_t NameProperty[] = L"QuendalControlName";

} // namespace

ControlNameTag::ControlNameTag(HWND window, std::u16string_view name)
    : window_(window), atom_(GlobalAddAtomW(Wide(name).c_str())) {
    if (atom_ != 0) {
        (void)SetPropW(window_, NameProperty,
                       reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(atom_)));
    }
}

ControlNameTag::~ControlNameTag() {
    if (atom_ != 0) {
        (void)RemovePropW(window_, NameProperty);
        (void)GlobalDeleteAtom(atom_);
    }
}

std::u16string ControlName(HWND window) {
    const auto atom =
        static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(GetPropW(window, NameProperty)));
    if (atom == 0) {
        return {};
    }
    std::array<wchar_t, 256> name{};
    const UINT length = GlobalGetAtomNameW(atom, name.data(), static_cast<int>(name.size()));
    return FromWide(std::wstring_view(name.data(), length));
}

} // namespace quendal::win32
