/*
 * Takes the system colours from the caller's palette, so they follow its theme, while red and blue
 * are fixed; the Active group is read whatever state the widget is in.
 */
#include "platform/widgets/qt/Colors.h"

namespace quendal::qt {

QColor ColorOf(TColor color, const QPalette& palette) {
    switch (color) {
    case TColor::clBtnFace:
        return palette.color(QPalette::Active, QPalette::Button);
    case TColor::clWindow:
        return palette.color(QPalette::Active, QPalette::Base);
    case TColor::clWindowText:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case TColor::clRed:
        return {255, 0, 0};
    case TColor::clBlue:
        return {0, 0, 255};
    }
    return {};
}

} // namespace quendal::qt
