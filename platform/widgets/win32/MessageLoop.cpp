#include "platform/widgets/win32/MessageLoop.h"

#include "platform/widgets/win32/MessageTime.h"

namespace quendal::win32 {

int RunMessageLoop(const MessagePreview& preview, const IdleWork& firstIdle) {
    MSG message{};
    bool idleWorkPending = static_cast<bool>(firstIdle);
    for (;;) {
        // Finding the queue empty puts what was drawn on the screen (Wine shows its window
        // surfaces then), so the work delays no pixel.
        if (idleWorkPending && PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) == FALSE) {
            idleWorkPending = false;
            firstIdle();
        }
        // GetMessageW gives 0 for WM_QUIT and -1 when it fails; both end the loop.
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            break;
        }
        // A late key or click (Escape pressing Start or Stop, a button's click on the release)
        // is timed by its input.
        const InputEventScope scope = InputScopeOf(message);
        if (preview && preview(message)) {
            continue;
        }
        (void)TranslateMessage(&message);
        (void)DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
}

} // namespace quendal::win32
