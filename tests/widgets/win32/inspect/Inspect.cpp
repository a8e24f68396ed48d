/*
 * Finds a top-level window and turns it and its controls into JSON objects, through calls that
 * also work on another process's windows. FindWindowOf enumerates the top-level windows, with a
 * Search passed through the callback's LPARAM carrying the query in and the candidates out.
 * Describe takes one snapshot of the GUI thread's state and hands it to the form and every
 * control, so that the focus flags of all lines describe the same moment.
 */
#include "tests/widgets/win32/inspect/Inspect.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/win32/WideText.h"
#include "tests/support/win32/WindowQueries.h"

#include <array>

namespace quendal::inspect {

namespace {

using win32::FromWide;
using win32::testing::ClassOf;

// Applies to each message, not to a whole read: TextOf sends two, so one slow window can hold it
// for about 4 seconds.
constexpr UINT ReplyTimeoutMs = 2000;

std::string Utf8(std::wstring_view text) {
    return ToUtf8(FromWide(text));
}

// Asked of the window itself, so an edit box answers with what it holds now; the system
// carries the reply across processes.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    // The return value tells whether the window answered, and the answer itself lands in length.
    // An empty text is thus a nonzero return with length 0, while a timeout or failure also ends
    // as an empty string.
    if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, ReplyTimeoutMs,
                            &length) == 0) {
        return {};
    }
    // WM_GETTEXT counts the terminating null in the buffer size but not in its reply: "abc" needs
    // 4 characters and reports 3, and the resize below drops the null. It also shortens the result
    // if the text shrank between the two messages.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                            SMTO_ABORTIFHUNG, ReplyTimeoutMs, &copied) == 0) {
        return {};
    }
    text.resize(copied);
    return text;
}

DWORD StyleOf(HWND window, int which) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, which));
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    (void)GetWindowThreadProcessId(window, &process);
    return process;
}

// Left, top, width, height of a window in the client coordinates of another.
nlohmann::json RectIn(HWND window, HWND reference) {
    // The RECT is mapped as two points, its corners. With the reference's client origin at screen
    // (100, 200), a window from (110, 220) to (160, 240) gives 10, 20, 50, 20. A null reference
    // leaves screen coordinates.
    RECT rect{};
    (void)GetWindowRect(window, &rect);
    (void)MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// Focus and activation belong to a thread, so the thread that created the window is asked. If the
// call fails, the handles stay null and the active and focused flags come out false.
GUITHREADINFO GuiStateOf(HWND window) {
    GUITHREADINFO state{};
    state.cbSize = sizeof(state);
    (void)GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &state);
    return state;
}

std::string ShowStateOf(HWND window) {
    if (IsIconic(window) != FALSE) {
        return "minimized";
    }
    return IsZoomed(window) != FALSE ? "maximized" : "normal";
}

nlohmann::json DescribeForm(HWND window, const GUITHREADINFO& state) {
    // A client rectangle starts at 0, 0, so right and bottom serve as its width and height.
    RECT client{};
    (void)GetClientRect(window, &client);
    return {
        {"kind", "window"},
        {"class", Utf8(ClassOf(window))},
        {"caption", Utf8(TextOf(window))},
        {"pid", ProcessOf(window)},
        {"rect", RectIn(window, nullptr)},
        {"client", {client.right, client.bottom}},
        {"state", ShowStateOf(window)},
        {"visible", IsWindowVisible(window) != FALSE},
        {"enabled", IsWindowEnabled(window) != FALSE},
        {"active", state.hwndActive == window},
        {"foreground", GetForegroundWindow() == window},
        {"focused", state.hwndFocus == window},
        {"owned", GetWindow(window, GW_OWNER) != nullptr},
        {"style", StyleOf(window, GWL_STYLE)},
        {"exstyle", StyleOf(window, GWL_EXSTYLE)},
    };
}

// "enabled" and "visible" are the control's own style bits, while "showing" also needs every
// ancestor to be visible: a control on a hidden panel is visible but not showing. A parent of 0
// means that it sits directly in the form.
nlohmann::json DescribeControl(HWND control, HWND form, const GUITHREADINFO& state) {
    const DWORD style = StyleOf(control, GWL_STYLE);
    const HWND parent = GetParent(control);
    return {
        {"kind", "control"},
        {"id", GetDlgCtrlID(control)},
        {"class", Utf8(ClassOf(control))},
        {"text", Utf8(TextOf(control))},
        {"enabled", (style & WS_DISABLED) == 0},
        {"visible", (style & WS_VISIBLE) != 0},
        {"showing", IsWindowVisible(control) != FALSE},
        {"focused", state.hwndFocus == control},
        {"parent", parent == form ? 0 : GetDlgCtrlID(parent)},
        {"rect", RectIn(control, form)},
        {"style", style},
        {"exstyle", StyleOf(control, GWL_EXSTYLE)},
    };
}

struct Search {
    const WindowQuery* query;
    HWND shown = nullptr;
    HWND hidden = nullptr;
};

// The caption as the system keeps it: asking every top-level window of the session would
// wait on any that is busy.
std::wstring StoredCaptionOf(HWND window) {
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
    return caption;
}

// Criteria left unset match any window. The caption is read last, only for windows that pass the
// other two.
bool Matches(HWND window, const WindowQuery& query) {
    return (!query.ProcessId || ProcessOf(window) == *query.ProcessId) &&
           (!query.ClassName || ClassOf(window) == *query.ClassName) &&
           StoredCaptionOf(window) == query.Caption;
}

BOOL CALLBACK ConsiderTopLevel(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<Search*>(searchAddress);
    if (Matches(window, *search.query)) {
        HWND& slot = IsWindowVisible(window) != FALSE ? search.shown : search.hidden;
        // Each slot keeps the first match in enumeration order; later ones do not replace it.
        if (slot == nullptr) {
            slot = window;
        }
    }
    // A shown match ends the enumeration. A hidden one does not, since a shown one may still
    // follow. Stopping early makes EnumWindows report failure, which is why FindWindowOf ignores
    // its result.
    return search.shown == nullptr ? TRUE : FALSE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM childrenAddress) {
    reinterpret_cast<std::vector<HWND>*>(childrenAddress)->push_back(window);
    return TRUE;
}

} // namespace

HWND FindWindowOf(const WindowQuery& query) {
    Search search{&query};
    (void)EnumWindows(&ConsiderTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.shown != nullptr ? search.shown : search.hidden;
}

std::vector<nlohmann::json> Describe(HWND window) {
    const GUITHREADINFO state = GuiStateOf(window);
    std::vector<nlohmann::json> lines{DescribeForm(window, state)};
    // EnumChildWindows visits all descendants, not just direct children, so controls nested in
    // panels get their own lines.
    std::vector<HWND> children;
    (void)EnumChildWindows(window, &CollectChild, reinterpret_cast<LPARAM>(&children));
    for (const HWND child : children) {
        lines.push_back(DescribeControl(child, window, state));
    }
    return lines;
}

} // namespace quendal::inspect
