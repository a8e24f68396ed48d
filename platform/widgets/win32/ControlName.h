#pragma once
// A control's layout name attached to its window, readable from other
// processes, so that tests can find controls from outside the program.

#include "platform/widgets/win32/WinApi.h"

#include <string>
#include <string_view>

namespace quendal::win32 {

/** @brief Attaches a name to a window for as long as the tag lives. */
class ControlNameTag {
public:
    /** @brief Names the window; the name is kept in the session's global atom table. */
    ControlNameTag(HWND window, std::u16string_view name);
    ~ControlNameTag();
    ControlNameTag(const ControlNameTag&) = delete;
    ControlNameTag& operator=(const ControlNameTag&) = delete;

private:
    HWND window_;
    ATOM atom_;
};

/** @brief The name a tag attached to the window, read from this or any other process of the
 *  session; empty when it has none. */
std::u16string ControlName(HWND window);

} // namespace quendal::win32
