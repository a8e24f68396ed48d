#pragma once
// A layout whose one control names a parent the form does not have: what a
// damaged form description looks like to the layer.

#include "platform/widgets/Layout.h"

namespace quendal::test {

/** @brief Builds the form from a layout whose only control names a missing parent. */
inline void LoadMisplacedLayout(TForm& form) {
    const TFormSpec settings{u"x", 100, 100, TColor::clBtnFace, u"Tahoma", 11, 13, false};
    // clang-format off
    const TControlSpec controls[] = {
        {TControlClass::Button, "orphan", "nowhere", 0, 0, 10, 10, u"", {}, true,
         TColor::clBtnFace, TAlignment::taCenter, false, 0, true},
    };
    // clang-format on
    LoadForm(form, settings, controls);
}

} // namespace quendal::test
