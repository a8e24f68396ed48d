#include "platform/widgets/win32/MessageLoop.h"

#include "platform/widgets/InputEventScope.h"
#include "platform/widgets/TimerServices.h"
#include "platform/widgets/win32/MessageTime.h"

namespace quendal::win32 {

int RunMessageLoop(const MessagePreview& preview) {
    MSG message{};
    // GetMessageW gives 0 for WM_QUIT and -1 when it fails; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Whatever a late key or click starts (Escape pressing Start or Stop, a button's click
        // on the release) takes the input's own time as its counter reading.
        const Tick counter = CounterNow();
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
