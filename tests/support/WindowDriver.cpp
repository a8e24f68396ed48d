// The backend-independent part of the window driver.

#include "tests/support/WindowDriver.h"

namespace quendal::test {

std::string FocusName(const TForm& form) {
    if (const TControl* control = form.ActiveControl()) {
        return control->Name();
    }
    return form.FormFocused() ? "window" : "";
}

} // namespace quendal::test
