#pragma once
// Ctrl+C in the error box: the whole message, as the system's own message box
// copies its text, rather than the part the box shows.

#include "platform/widgets/win32/WinApi.h"

#include <string_view>

namespace quendal::win32 {

/** @brief While it lives, Ctrl+C (or Ctrl+Insert) in a box of this thread copies the caption,
 *  the whole message and the box's button row, and the box itself copies nothing. The texts
 *  outlive the watch. */
class WholeMessageCopy {
public:
    WholeMessageCopy(std::u16string_view caption, std::u16string_view message);
    ~WholeMessageCopy();
    WholeMessageCopy(const WholeMessageCopy&) = delete;
    WholeMessageCopy& operator=(const WholeMessageCopy&) = delete;

private:
    static LRESULT CALLBACK CopyKeyHook(int code, WPARAM removal, LPARAM data);

    std::u16string_view caption_;
    std::u16string_view message_;
    const WholeMessageCopy* previous_;
    HHOOK hook_;
};

} // namespace quendal::win32
