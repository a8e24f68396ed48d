// Reads the executable's own icons the way the system does: for each listed
// size it asks the group icon for its best image, decodes that image and
// checks that it is exactly that size at 32 bits per pixel. Linked with the
// program's resources, so a group icon the loader cannot use fails here.

#include "app/resources/IconSizes.h"
#include "tests/support/win32/IconShape.h"

#include <cstdio>
#include <span>
#include <windows.h>

namespace {

using quendal::win32::testing::ImageShape;
using quendal::win32::testing::ShapeOf;

HICON LoadImageOfSize(const wchar_t* group, int size) {
    HRSRC directory = FindResourceW(nullptr, group, MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    if (directory == nullptr) {
        return nullptr;
    }
    auto* entries = static_cast<PBYTE>(LockResource(LoadResource(nullptr, directory)));
    const int id = LookupIconIdFromDirectoryEx(entries, TRUE, size, size, LR_DEFAULTCOLOR);
    HRSRC image = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)); // RT_ICON
    if (image == nullptr) {
        return nullptr;
    }
    auto* bits = static_cast<PBYTE>(LockResource(LoadResource(nullptr, image)));
    // Zero sizes: the image as stored, not scaled to the size asked for.
    return CreateIconFromResourceEx(bits, SizeofResource(nullptr, image), TRUE, 0x00030000, 0, 0,
                                    LR_DEFAULTCOLOR);
}

int CountBadImages(const wchar_t* group, const char* name, std::span<const int> sizes) {
    int bad = 0;
    for (const int size : sizes) {
        HICON icon = LoadImageOfSize(group, size);
        const ImageShape shape = ShapeOf(icon);
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
        if (shape.width != size || shape.bitsPerPixel != 32) {
            std::printf("%s at %d px: decoded %d px, %d bits per pixel\n", name, size, shape.width,
                        shape.bitsPerPixel);
            ++bad;
        }
    }
    return bad;
}

} // namespace

int main() {
    using namespace quendal::resources;
    const int bad = CountBadImages(L"MAINICON", "MAINICON", kMainIconSizes) +
                    CountBadImages(QUENDAL_WINDOW_ICON_RESOURCE, "window icon", kWindowIconSizes);
    std::printf("%d icon images unusable\n", bad);
    return bad == 0 ? 0 : 1;
}
