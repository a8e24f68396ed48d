#include "platform/widgets/win32/MessageLoop.h"

#include "platform/widgets/InputEventScope.h"
#include "platform/widgets/TimerServices.h"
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
        // Whatever a late key or click starts (Escape pressing Start or Stop, a button's click
        // on the release) takes the input's own time as its counter reading. Other messages
        // carry no input's time and leave the counter (and its library) alone.
        const Tick counter = IsInputMessage(message.message) ? CounterNow() : 0;
        const InputEventScope scope(LateInputTime(message, counter), counter);
        if (preview && preview(message)) {
            continue;
        }
        (void)TranslateMessage(&message);
        (void)DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
}

} // namespace quendal::win32
