#include "platform/widgets/win32/ErrorBoxCopy.h"

#include "platform/widgets/Dispatch.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/win32/WindowClass.h"

#include <cstring>
#include <string>

namespace quendal::win32 {

namespace {

// The watch of the box that is up on this thread.
thread_local const WholeMessageCopy* activeCopy = nullptr;

std::u16string ButtonRow(HWND box) {
    return ButtonRowText({TextOf(GetDlgItem(box, IDOK))});
}

void CopyToClipboard(HWND box, std::u16string_view text) {
    if (OpenClipboard(box) == FALSE) {
        return;
    }
    (void)EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
        auto* units = static_cast<wchar_t*>(GlobalLock(memory));
        std::memcpy(units, text.data(), text.size() * sizeof(wchar_t));
        units[text.size()] = L'\0';
        (void)GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
            (void)GlobalFree(memory);
        }
    }
    (void)CloseClipboard();
}

bool IsCopyKey(const MSG& message) {
    return message.message == WM_KEYDOWN &&
           (message.wParam == 'C' || message.wParam == VK_INSERT) && GetKeyState(VK_CONTROL) < 0 &&
           GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
}

} // namespace

WholeMessageCopy::WholeMessageCopy(std::u16string_view caption, std::u16string_view message)
    : caption_(caption), message_(message), previous_(activeCopy),
      hook_(SetWindowsHookExW(WH_GETMESSAGE, CopyKeyHook, nullptr, GetCurrentThreadId())) {
    activeCopy = this;
}

WholeMessageCopy::~WholeMessageCopy() {
    activeCopy = previous_;
    if (hook_ != nullptr) {
        (void)UnhookWindowsHookEx(hook_);
    }
}

// Sees every message the box's loop takes: the copy key copies the whole message and goes no
// further, since the box would copy only what it shows.
LRESULT CALLBACK WholeMessageCopy::CopyKeyHook(int code, WPARAM removal, LPARAM data) {
    auto& message = *reinterpret_cast<MSG*>(data);
    if (code == HC_ACTION && removal == PM_REMOVE && activeCopy != nullptr && IsCopyKey(message)) {
        const HWND box = GetAncestor(message.hwnd, GA_ROOT);
        // The system's code is on the stack: an error (memory running out) goes to the display.
        GuardedCall(nullptr, [box] {
            CopyToClipboard(box, BoxCopyText(activeCopy->caption_, activeCopy->message_,
                                             ButtonRow(box), u"\r\n"));
        });
        message.message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, data);
}

} // namespace quendal::win32
