// The error boxes on Win32: MessageBoxW with the error icon and one OK button.
// A message of any length shows at once and inside the work area: the box is
// given only as much of it as fits (Ctrl+C still copies it whole). Where the
// system shows no box (no desktop to show it on), the message goes to the
// standard error stream and the debugger.

#include "platform/widgets/win32/ErrorBox.h"

#include "platform/runtime/Utf16.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/FittedText.h"
#include "platform/widgets/win32/ErrorBoxCopy.h"
#include "platform/widgets/win32/Native.h"
#include "platform/widgets/win32/WideText.h"

#include <algorithm>
#include <array>

namespace quendal {

namespace win32 {

namespace {

// The message box's own font (lfMessageFont) in a memory device context,
// where its text is measured before the box exists.
class MessageFontContext {
public:
    MessageFontContext() : dc_(CreateCompatibleDC(nullptr)) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != FALSE) {
            font_ = CreateFontIndirectW(&metrics.lfMessageFont);
        }
        previous_ = SelectObject(dc_, font_ != nullptr ? static_cast<HGDIOBJ>(font_)
                                                       : GetStockObject(DEFAULT_GUI_FONT));
    }
    ~MessageFontContext() {
        (void)SelectObject(dc_, previous_);
        (void)DeleteDC(dc_);
        if (font_ != nullptr) {
            (void)DeleteObject(font_);
        }
    }
    MessageFontContext(const MessageFontContext&) = delete;
    MessageFontContext& operator=(const MessageFontContext&) = delete;

    [[nodiscard]] int Width(std::wstring_view text) const {
        SIZE extent{};
        (void)GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &extent);
        return static_cast<int>(extent.cx);
    }

    [[nodiscard]] int LineHeight() const {
        TEXTMETRICW metrics{};
        (void)GetTextMetricsW(dc_, &metrics);
        return std::max(1, static_cast<int>(metrics.tmHeight));
    }

    [[nodiscard]] int AverageCharWidth() const {
        TEXTMETRICW metrics{};
        (void)GetTextMetricsW(dc_, &metrics);
        return std::max(1, static_cast<int>(metrics.tmAveCharWidth));
    }

    [[nodiscard]] int PixelsPerInch() const { return GetDeviceCaps(dc_, LOGPIXELSX); }

    // Pixels per four horizontal dialog units, as dialogs in this font count them.
    [[nodiscard]] int DialogBaseUnitX() const {
        return (Width(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    }

private:
    HDC dc_;
    HFONT font_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

RECT WorkAreaOf(HWND owner) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    (void)GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// Beside the text the box puts the icon with a margin on either side and its
// frame. Wine's box breaks every line wider than its dialog's text column (176
// dialog units) in two, Windows' own box only lines wider than that: lines
// kept within the column are shown as they are on both.
TextArea BoxTextArea(const RECT& work, const MessageFontContext& font) {
    constexpr int TextColumnDialogUnits = 176;
    ErrorBoxMeasures measures;
    measures.ScreenWidth = static_cast<int>(work.right - work.left);
    measures.ScreenHeight = static_cast<int>(work.bottom - work.top);
    measures.PixelsPerInch = font.PixelsPerInch();
    measures.BesideText = 2 * GetSystemMetrics(SM_CXICON) + 4 * GetSystemMetrics(SM_CXDLGFRAME);
    measures.LineHeight = font.LineHeight();
    measures.TextColumn = MulDiv(TextColumnDialogUnits, font.DialogBaseUnitX(), 4);
    return ErrorBoxTextArea(measures);
}

// True when the fitted text is the message with line feeds added after spaces
// only: the box breaks those lines there by itself, so it is given the message
// as it is.
bool OnlyBrokenAfterSpaces(std::u16string_view message, std::u16string_view shown) {
    std::size_t matched = 0;
    for (std::size_t index = 0; index < shown.size(); ++index) {
        if (matched < message.size() && shown[index] == message[matched]) {
            ++matched;
        } else if (shown[index] != u'\n' || index == 0 || shown[index - 1] != u' ') {
            return false;
        }
    }
    return matched == message.size();
}

std::u16string ShownText(HWND owner, std::u16string_view message) {
    const MessageFontContext font;
    const AdvanceOf advance = [&font](char32_t codePoint) {
        std::u16string text;
        AppendUtf16(text, codePoint);
        return font.Width(Wide(text));
    };
    const LineWidthOf lineWidth = [&font](std::u16string_view line) {
        return font.Width(Wide(line));
    };
    std::u16string shown = FittedBoxText(message, BoxTextArea(WorkAreaOf(owner), font), advance,
                                         lineWidth, font.AverageCharWidth());
    return OnlyBrokenAfterSpaces(message, shown) ? std::u16string(message) : shown;
}

// The debugger's output takes NUL-terminated pieces; a surrogate pair stays in one piece.
void OutputToDebugger(std::u16string_view text) noexcept {
    std::array<wchar_t, 256> piece{};
    while (!text.empty()) {
        std::size_t length = std::min(text.size(), piece.size() - 1);
        if (length < text.size() && IsHighSurrogate(text[length - 1])) {
            --length;
        }
        std::copy_n(text.begin(), length, piece.begin());
        piece[length] = L'\0';
        OutputDebugStringW(piece.data());
        text.remove_prefix(length);
    }
}

// Where no box can be shown: the standard error stream (UTF-8) and the debugger's output.
void WriteToStandardError(std::u16string_view caption, std::u16string_view message) noexcept {
    const HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
    const auto write = [stream](std::string_view piece) {
        DWORD written = 0;
        if (stream != nullptr && stream != INVALID_HANDLE_VALUE) {
            (void)WriteFile(stream, piece.data(), static_cast<DWORD>(piece.size()), &written,
                            nullptr);
        }
    };
    const std::u16string_view end = TakesFullStop(message) ? u".\r\n" : u"\r\n";
    for (const std::u16string_view part : {caption, std::u16string_view(u": "), message, end}) {
        WriteUtf8Pieces(part, write);
        OutputToDebugger(part);
    }
}

} // namespace

void ShowErrorBox(HWND owner, std::u16string_view caption, std::u16string_view text) {
    // Without an owner the box disables every window of the thread instead of just one.
    const UINT modality = owner == nullptr ? MB_TASKMODAL : MB_APPLMODAL;
    const HWND focus = GetFocus();
    {
        const WholeMessageCopy copy(caption, text);
        // No box shown gives 0 on Windows; Wine's, when it cannot make the box's window, -1.
        if (MessageBoxW(owner, Wide(ShownText(owner, text)).c_str(), Wide(caption).c_str(),
                        MB_ICONERROR | MB_OK | modality) <= 0) {
            WriteToStandardError(caption, text);
        }
    }
    // The owner gets its activation back, but the focus inside it would go to the window
    // itself rather than to the control that had it.
    if (focus != nullptr && IsWindow(focus) != FALSE) {
        (void)SetFocus(focus);
    }
}

} // namespace win32

void ShowErrorBoxModal(const ErrorBoxRequest& request) {
    const HWND owner = request.Owner == nullptr ? nullptr : request.Owner->Native().Window();
    win32::ShowErrorBox(owner, request.Caption, request.Text);
}

void ReportWithoutAllocating(std::u16string_view caption, std::u16string_view message) noexcept {
    // The texts copied to the stack, cut where they would not fit: last-resort texts are short.
    std::array<wchar_t, 256> shownCaption{};
    std::array<wchar_t, 1024> shownMessage{};
    const auto copy = [](std::u16string_view text, auto& to, bool fullStop) {
        const std::size_t length = std::min(text.size(), to.size() - 2);
        std::copy_n(text.begin(), length, to.begin());
        to[length] = fullStop && TakesFullStop(text) ? L'.' : L'\0';
    };
    copy(caption, shownCaption, false);
    copy(message, shownMessage, true);
    if (MessageBoxW(nullptr, shownMessage.data(), shownCaption.data(),
                    MB_ICONERROR | MB_OK | MB_TASKMODAL) <= 0) {
        win32::WriteToStandardError(caption, message);
    }
}

} // namespace quendal
