#pragma once
// The shape of a decoded icon image, read back from the system.

#include <windows.h>

namespace quendal::win32::testing {

/** @brief Width and colour depth of a decoded icon's colour bitmap, or zeros. */
struct ImageShape {
    int width = 0;
    int bitsPerPixel = 0;
};

/** @brief The icon's shape; zeros when the system cannot read it (or there is no icon). */
inline ImageShape ShapeOf(HICON icon) {
    ICONINFO info{};
    if (icon == nullptr || GetIconInfo(icon, &info) == FALSE) {
        return {};
    }
    BITMAP bitmap{};
    const bool read = GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0;
    (void)DeleteObject(info.hbmColor);
    (void)DeleteObject(info.hbmMask);
    return read ? ImageShape{bitmap.bmWidth, bitmap.bmBitsPixel} : ImageShape{};
}

} // namespace quendal::win32::testing
