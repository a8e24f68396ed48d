#include "platform/widgets/win32/MessageLoop.h"

namespace quendal::win32 {

int RunMessageLoop(const MessagePreview& preview) {
    MSG message{};
    // GetMessageW gives 0 for WM_QUIT and -1 when it fails; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (preview && preview(message)) {
            continue;
        }
        (void)TranslateMessage(&message);
        (void)DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
}

} // namespace quendal::win32
