#include "tests/support/win32/BoxAnswerer.h"

#include "platform/runtime/Utf16.h"
#include "platform/widgets/win32/WinApi.h"

#include <array>
#include <cstring>
#include <cwchar>
#include <string_view>

namespace quendal::test {

namespace {

void Print(std::string_view text) {
    DWORD written = 0;
    (void)WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
                    &written, nullptr);
}

void Print(std::wstring_view text) {
    WriteUtf8Pieces(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()),
        [](std::string_view piece) { Print(piece); });
}

bool IsMessageBox(HWND window) {
    std::array<wchar_t, 16> kind{};
    (void)GetClassNameW(window, kind.data(), static_cast<int>(kind.size()));
    return std::wcscmp(kind.data(), L"#32770") == 0;
}

HWND lastAnswered = nullptr;

// The box up on this thread that has not been answered yet, if any.
HWND UnansweredBox() {
    HWND found = nullptr;
    (void)EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM result) CALLBACK -> BOOL {
            if (window != lastAnswered && IsWindowVisible(window) != FALSE &&
                IsMessageBox(window)) {
                *reinterpret_cast<HWND*>(result) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Reads a box once its loop runs (its text is set by then), prints it and presses OK.
void CALLBACK AnswerBox(HWND /*window*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
    (void)KillTimer(nullptr, id);
    const HWND box = UnansweredBox();
    if (box == nullptr) {
        return;
    }
    lastAnswered = box;
    std::array<wchar_t, 256> caption{};
    std::array<wchar_t, 2048> text{};
    const int captionLength = GetWindowTextW(box, caption.data(), static_cast<int>(caption.size()));
    // A message box's text is the static control 0xFFFF, on Windows and Wine alike.
    const UINT textLength =
        GetDlgItemTextW(box, 0xFFFF, text.data(), static_cast<int>(text.size()));
    Print("box|");
    Print(std::wstring_view(caption.data(), static_cast<std::size_t>(captionLength)));
    Print("|");
    Print(std::wstring_view(text.data(), textLength));
    Print("\n");
    (void)PostMessageW(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK NoticeBoxes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && IsMessageBox(reinterpret_cast<HWND>(wParam))) {
        (void)SetTimer(nullptr, 0, 0, &AnswerBox);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

void AnswerEveryMessageBox() {
    (void)SetWindowsHookExW(WH_CBT, &NoticeBoxes, nullptr, GetCurrentThreadId());
}

} // namespace quendal::test
