// The window driver on Win32: keys and clicks posted to the real windows as
// the system delivers them, read back from the windows themselves.

#include "tests/support/WindowDriver.h"

#include "platform/widgets/InputEventScope.h"
#include "platform/widgets/win32/Colors.h"
#include "platform/widgets/win32/MessageTime.h"
#include "platform/widgets/win32/Native.h"
#include "platform/widgets/win32/WideText.h"
#include "tests/support/win32/IconShape.h"
#include "tests/support/win32/WindowQueries.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <utility>

namespace quendal::test {

namespace {

using win32::FromWide;
using win32::testing::ClassOf;

// Posts keys, clicks and close commands to a form's real windows, pumps the thread's queue until
// they are handled, and reads the results back through styles and messages. The key functions pick
// the focused window, show the modifiers in the keyboard state and post; ProcessEvents then
// dispatches what has arrived. Deferred work sits in the TimerActions map and is started by thread
// timers, so it also runs inside a message box's loop. Queue, focus and keyboard state belong to a
// thread, so calls must come from the one that owns the forms. The locale functions share
// savedSeparators.
HWND WindowOf(const TForm& form) {
    return form.Native().Window();
}

HWND WindowOf(const TControl& control) {
    return control.Native().Window;
}

// A COLORREF keeps red in its lowest byte and Rgb keeps it in the highest, so 0x302010 becomes
// 0x102030.
Rgb ToRgb(COLORREF colour) {
    return (static_cast<Rgb>(GetRValue(colour)) << 16U) |
           (static_cast<Rgb>(GetGValue(colour)) << 8U) | GetBValue(colour);
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

DWORD ExtendedStyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

// Keys are posted with the thread's keyboard state showing the modifiers held, as the
// system leaves it while a real key is processed.
class HeldModifiers {
public:
    // Posted key messages do not alter the keyboard state, so without this table code that asks
    // for the modifiers would not see them.
    HeldModifiers(TShiftState shift, std::uint16_t key) {
        (void)GetKeyboardState(saved_.data());
        // Starting from the saved table leaves the other keys and toggles, such as Caps Lock, as
        // they were.
        std::array<BYTE, 256> state = saved_;
        const auto hold = [&state](int key, bool down) {
            // The high bit marks a key as down. Modifiers not asked for are cleared, so one that
            // is really held on the keyboard does not leak in.
            state[static_cast<std::size_t>(key)] = down ? 0x80 : 0;
        };
        hold(VK_SHIFT, shift.Contains(TShiftFlag::ssShift));
        hold(VK_LSHIFT, shift.Contains(TShiftFlag::ssShift));
        hold(VK_CONTROL, shift.Contains(TShiftFlag::ssCtrl));
        hold(VK_LCONTROL, shift.Contains(TShiftFlag::ssCtrl));
        hold(VK_MENU, shift.Contains(TShiftFlag::ssAlt));
        hold(VK_LMENU, shift.Contains(TShiftFlag::ssAlt));
        // The key comes last, so that it stays down even if it is itself one of the modifiers
        // cleared above.
        hold(key, true);
        (void)SetKeyboardState(state.data());
    }
    ~HeldModifiers() { (void)SetKeyboardState(saved_.data()); }
    // A copy would restore the saved state a second time, possibly in the middle of another key.
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    std::array<BYTE, 256> saved_{};
};

// The window a key goes to: the focused one when it is the form or inside it, else the
// form itself; nullptr when the form is disabled and so takes no keys at all.
HWND KeyTarget(const TForm& form) {
    const HWND window = WindowOf(form);
    // A modal box disables its owner, and this is how a key pressed behind such a box gets
    // nowhere.
    if (IsWindowEnabled(window) == FALSE) {
        return nullptr;
    }
    // GetFocus sees this thread's focus only. A focus in another form is passed over and the key
    // goes to the form itself.
    const HWND focus = GetFocus();
    return focus != nullptr && (focus == window || IsChild(window, focus) != FALSE) ? focus
                                                                                    : window;
}

LPARAM KeyData(std::uint16_t key, bool alt, bool repeat, bool release) {
    // The low word is the repeat count and the scan code sits from bit 16. For scan code 0x01 a
    // first press gives 0x00010001, a repeat 0x40010001 and a release 0xC0010001.
    auto data = static_cast<LPARAM>(1 | (MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16U));
    if (alt) {
        data |= LPARAM{1} << 29U;
    }
    // Bit 30 says that the key was down before, which holds for a release as well as for a repeat.
    if (repeat || release) {
        data |= LPARAM{1} << 30U;
    }
    if (release) {
        data |= LPARAM{1} << 31U;
    }
    return data;
}

void PostKey(HWND target, std::uint16_t key, TShiftState shift, bool repeat, bool release) {
    const bool alt = shift.Contains(TShiftFlag::ssAlt);
    // With Alt held the system uses the WM_SYS forms, which lead to menu and mnemonic handling in
    // the default window procedure.
    const UINT message =
        release ? (alt ? WM_SYSKEYUP : WM_KEYUP) : (alt ? WM_SYSKEYDOWN : WM_KEYDOWN);
    (void)PostMessageW(target, message, key, KeyData(key, alt, repeat, release));
}

// Timers carry actions into whatever loop runs: the program's, or a message box's.
std::map<UINT_PTR, std::function<void()>>& TimerActions() {
    // A timer procedure is given no more than the timer's id, so the map is what leads it to its
    // action.
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

void CALLBACK RunTimerAction(HWND /*window*/, UINT /*message*/, UINT_PTR id,
                             DWORD /*time*/) noexcept {
    auto& actions = TimerActions();
    const auto found = actions.find(id);
    // Killing a timer does not remove a WM_TIMER already in the queue, so a stopped timer's id can
    // still turn up here.
    if (found == actions.end()) {
        return;
    }
    // Run from a copy, because the action may call StopTimer, which erases the stored function
    // while it is running.
    std::function<void()> action = found->second;
    try {
        action();
    } catch (...) {
        // An exception must not unwind through the system's callback frames, so it is handed to
        // the application here.
        Application->HandleException(nullptr);
    }
}

UINT_PTR StartTimer(UINT intervalMs, std::function<void()> action) {
    // Without a window SetTimer ignores the id passed in and returns a new one. The timer fires
    // only when messages are pumped, so storing the action afterwards is in time.
    const UINT_PTR id = SetTimer(nullptr, 0, intervalMs, &RunTimerAction);
    TimerActions()[id] = std::move(action);
    return id;
}

void StopTimer(UINT_PTR id) {
    (void)KillTimer(nullptr, id);
    TimerActions().erase(id);
}

std::u16string DialogText(HWND box, int id) {
    // Text beyond 1,023 characters is cut off, as the last place is taken by the terminator.
    std::array<wchar_t, 1024> text{};
    const UINT length = GetDlgItemTextW(box, id, text.data(), static_cast<int>(text.size()));
    return FromWide(std::wstring_view(text.data(), length));
}

void ReadBox(HWND box, SeenErrorBox& seen, TForm& behind) {
    seen.Shown = true;
    std::array<wchar_t, 512> caption{};
    const int length = GetWindowTextW(box, caption.data(), static_cast<int>(caption.size()));
    seen.Caption = FromWide(std::wstring_view(caption.data(), static_cast<std::size_t>(length)));
    // The message boxes of Windows and Wine both hold the message in the static 0xFFFF.
    seen.Text = DialogText(box, 0xFFFF);
    const HWND text = GetDlgItem(box, 0xFFFF);
    // Without SS_NOPREFIX a static control takes "&" as a mnemonic mark instead of showing it, so
    // the text is not plain.
    seen.PlainText = text != nullptr && (StyleOf(text) & SS_NOPREFIX) != 0;
    int buttons = 0;
    bool okOnly = true;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const DWORD style = StyleOf(child);
        // Hidden buttons are not counted. The box passes as OK only when exactly one button is
        // visible and its id is IDOK.
        if (_wcsicmp(ClassOf(child).c_str(), L"Button") == 0 && (style & WS_VISIBLE) != 0) {
            ++buttons;
            okOnly = okOnly && GetDlgCtrlID(child) == IDOK;
        } else if ((style & SS_TYPEMASK) == SS_ICON) {
            // STM_GETICON has to return an icon, so an empty icon control does not count.
            seen.ErrorIcon = seen.ErrorIcon || SendMessageW(child, STM_GETICON, 0, 0) != 0;
        }
    }
    seen.OkButtonOnly = buttons == 1 && okOnly;
    // Judged by its effect: a box that is modal to the form leaves that form disabled while it is
    // up.
    seen.BlocksOtherWindows = IsWindowEnabled(WindowOf(behind)) == FALSE;
    seen.Owner = GetWindow(box, GW_OWNER) == WindowOf(behind) ? &behind : nullptr;
}

TAlignment AlignmentOf(const TControl& control) {
    const HWND window = WindowOf(control);
    const DWORD style = StyleOf(window);
    if (dynamic_cast<const TLabel*>(&control) != nullptr) {
        // The type bits of a static control form one number, so they are compared as a whole; the
        // edit styles below are separate bits and are tested singly.
        switch (style & SS_TYPEMASK) {
        case SS_RIGHT:
            return TAlignment::taRightJustify;
        case SS_CENTER:
            return TAlignment::taCenter;
        default:
            return TAlignment::taLeftJustify;
        }
    }
    if (dynamic_cast<const TEdit*>(&control) != nullptr) {
        if ((style & ES_RIGHT) != 0) {
            return TAlignment::taRightJustify;
        }
        return (style & ES_CENTER) != 0 ? TAlignment::taCenter : TAlignment::taLeftJustify;
    }
    return TAlignment::taCenter; // push buttons centre their text
}

// The colours the form answers for a control, drawn into a one-pixel bitmap.
struct Answered {
    Rgb text = 0;
    Rgb background = 0;
};

Answered AnsweredColours(HWND window, UINT question) {
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // Made to match the screen, because a new memory DC is monochrome and a bitmap matched to it
    // would lose the colours.
    const HBITMAP pixel = CreateCompatibleBitmap(screen, 1, 1);
    // Kept so that it can be selected back at the end: a bitmap cannot be deleted while a DC holds
    // it.
    const HGDIOBJ previous = SelectObject(dc, pixel);
    // The parent answers by setting the text colour in the DC and returning a brush, which is why
    // the two colours are fetched in different ways.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window), question,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(window)));
    RECT one{0, 0, 1, 1};
    if (brush != nullptr) {
        (void)FillRect(dc, &one, brush);
    }
    // Both colours have to be read before the DC and the bitmap are taken down.
    const Answered answered{ToRgb(GetTextColor(dc)), ToRgb(GetPixel(dc, 0, 0))};
    (void)SelectObject(dc, previous);
    (void)DeleteObject(pixel);
    (void)DeleteDC(dc);
    (void)ReleaseDC(nullptr, screen);
    return answered;
}

LOGFONTW FontOf(HFONT font) {
    // Without a font this stays zeroed, which reads as an empty face, height 0 and not bold.
    LOGFONTW description{};
    if (font != nullptr) {
        (void)GetObjectW(font, sizeof(description), &description);
    }
    return description;
}

// A window whose procedure is not its class's own has been subclassed: a label drawing its
// text itself, on one line.
bool DrawsItsOwnText(HWND window) {
    return static_cast<ULONG_PTR>(GetWindowLongPtrW(window, GWLP_WNDPROC)) !=
           GetClassLongPtrW(window, GCLP_WNDPROC);
}

void ReadFont(HFONT font, std::u16string& face, int& pixelHeight, bool& bold) {
    const LOGFONTW description = FontOf(font);
    face = reinterpret_cast<const char16_t*>(description.lfFaceName);
    // A negative height gives the character height and a positive one the cell height; the sign is
    // dropped, so -13 is reported as 13.
    pixelHeight = description.lfHeight < 0 ? -description.lfHeight : description.lfHeight;
    bold = description.lfWeight >= FW_BOLD;
}

std::optional<std::array<std::wstring, 3>> savedSeparators;
// Values are saved by their position in this array, so saving and restoring must walk the same
// order, and its length must match that of savedSeparators.
constexpr std::array<LCTYPE, 3> SeparatorItems{LOCALE_STIME, LOCALE_STHOUSAND, LOCALE_SDECIMAL};

std::wstring LocaleValue(LCID locale, LCTYPE item) {
    std::array<wchar_t, 16> value{};
    const int length = GetLocaleInfoW(locale, item, value.data(), static_cast<int>(value.size()));
    // The returned length includes the terminator, so a "," comes back as 2 and gives one
    // character. A failure returns 0 and gives an empty string.
    return {value.data(), static_cast<std::size_t>(length > 0 ? length - 1 : 0)};
}

LCID LocaleNamed(const char* name) {
    const std::string text(name);
    // Widened byte by byte, which suits ASCII names. Windows separates the parts with a hyphen, so
    // "de_DE" is looked up as "de-DE".
    std::wstring wide(text.begin(), text.end());
    for (auto& c : wide) {
        c = c == L'_' ? L'-' : c;
    }
    return LocaleNameToLCID(wide.c_str(), 0);
}

// As the control panel does: the user's values change, then every window hears of it.
void AnnounceSettingChange() {
    // The broadcast is sent, not posted, so this thread's own top-level windows have handled it on
    // return. Windows of other programs are waited for, up to five seconds each.
    DWORD_PTR result = 0;
    (void)SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                              reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000, &result);
    ProcessEvents();
}

} // namespace

bool ShowActive(TForm& form) {
    form.Show();
    return Activate(form);
}

bool Activate(TForm& form) {
    const HWND window = WindowOf(form);
    (void)SetForegroundWindow(window);
    (void)SetActiveWindow(window);
    // The thread's active window is checked, not the foreground one, as the system may refuse the
    // foreground to a background process.
    return WaitUntil([window] { return GetActiveWindow() == window; });
}

void PressKey(TForm& form, std::uint16_t key, TShiftState shift) {
    const HWND target = KeyTarget(form);
    if (target == nullptr) {
        return;
    }
    // Lives until the function returns, so both the press and the release are translated and
    // handled with the modifiers down.
    const HeldModifiers held(shift, key);
    PostKey(target, key, shift, false, false);
    ProcessEvents();
    // The press may have moved the focus, as Tab does, and the release belongs to the window that
    // has it now. If the press left the form disabled, the first target gets the release.
    PostKey(KeyTarget(form) != nullptr ? KeyTarget(form) : target, key, shift, false, true);
    ProcessEvents();
}

void HoldKey(TForm& form, std::uint16_t key, int repeats) {
    const HeldModifiers held({}, key);
    for (int i = 0; i < repeats; ++i) {
        // Looked up anew for each repeat, since the one before may have moved the focus or brought
        // up a box. While the form is disabled nothing is posted.
        if (const HWND target = KeyTarget(form)) {
            PostKey(target, key, {}, i > 0, false);
        }
        ProcessEvents();
    }
    if (const HWND target = KeyTarget(form)) {
        PostKey(target, key, {}, false, true);
    }
    ProcessEvents();
}

void TypeText(TForm& form, std::string_view text) {
    for (const char c : text) {
        // The low byte is the virtual key and bit 0x100 means Shift: on a US layout "A" gives
        // 0x141, so key 0x41 with Shift, and "a" gives 0x41 alone. The cast through unsigned char
        // keeps high bytes from being sign-extended.
        const SHORT scan = VkKeyScanW(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        const auto key = static_cast<std::uint16_t>(scan & 0xFF);
        TShiftState shift;
        if ((scan & 0x100) != 0) {
            shift.Include(TShiftFlag::ssShift);
        }
        PressKey(form, key, shift); // the message loop translates the key into its character
    }
}

void Click(TControl& control, int x, int y) {
    HWND window = WindowOf(control);
    POINT at{x, y};
    if (x < 0) {
        RECT client{};
        (void)GetClientRect(window, &client);
        // A negative x asks for the middle of the client area and y is ignored; a client area of
        // 80 by 24 gives 40, 12.
        at = {client.right / 2, client.bottom / 2};
    }
    // A disabled window takes no mouse input: the window under it gets the click.
    while (IsWindowEnabled(window) == FALSE && GetParent(window) != nullptr) {
        (void)MapWindowPoints(window, GetParent(window), &at, 1);
        // The point is mapped to the parent just before this step, while window still names the
        // child, so the order of the two matters.
        window = GetParent(window);
    }
    const LPARAM point = MAKELPARAM(at.x, at.y);
    (void)PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
    ProcessEvents();
    (void)PostMessageW(window, WM_LBUTTONUP, 0, point);
    ProcessEvents();
}

void CloseFromWindowManager(TForm& form) {
    (void)PostMessageW(WindowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
    // The default handling of SC_CLOSE sends WM_CLOSE, so the form's own close handling has run,
    // or has refused, by the time this returns.
    ProcessEvents();
}

// As the application's message loop does, without waiting: every key-down meets the form's
// navigation and key preview first, and a late key or click is timed by its input.
void ProcessEvents() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
        if (message.message == WM_QUIT) {
            // Left for the loop that is running, if one is.
            PostQuitMessage(static_cast<int>(message.wParam));
            // Fetching WM_QUIT took it away, so it is posted again above. Staying in this loop
            // would only fetch it once more, without end.
            return;
        }
        // Kept in a variable so that it covers the routing and the dispatch of this message.
        const InputEventScope scope = win32::InputScopeOf(message);
        // A key that the routing takes is not translated either, so no character message follows
        // from it.
        if (!win32::RouteKeyDown(message)) {
            (void)TranslateMessage(&message);
            (void)DispatchMessageW(&message);
        }
    }
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    // Events are pumped and the condition checked at least once, even with a timeout of 0. Between
    // checks the wait ends on new input or after 10 ms, so conditions that change without a
    // message are noticed too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        ProcessEvents();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        (void)MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void PostToEventLoop(std::function<void()> action) {
    // The id is known only after StartTimer has returned, while the action already needs it. The
    // shared value is filled in before any message is pumped, and so before the action can run.
    auto pending = std::make_shared<UINT_PTR>(0);
    *pending = StartTimer(0, [pending, action = std::move(action)] {
        // Stopped before the action runs; otherwise an action with a loop of its own, such as a
        // message box, would be started again from inside it.
        StopTimer(*pending);
        action();
    });
}

void InspectNextErrorBox(SeenErrorBox& seen, TForm& behind) {
    // Polls from within the box's own loop, so it must be called before the box is shown. Both
    // seen and behind are held by reference and must live until the box has been answered.
    auto poll = std::make_shared<UINT_PTR>(0);
    *poll = StartTimer(5, [poll, &seen, &behind] {
        const HWND box = win32::testing::VisibleMessageBoxOf(GetCurrentThreadId());
        if (box == nullptr) {
            return;
        }
        // PressKey below pumps messages, so a timer still running would enter this action again.
        StopTimer(*poll);
        ReadBox(box, seen, behind);
        PressKey(behind, vk::Escape); // must not get past the box
        (void)PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
}

void ChangeUserLocale(const char* name) {
    // Saved at the first change only, so that further changes do not overwrite the user's own
    // values.
    if (!savedSeparators) {
        savedSeparators.emplace();
        for (std::size_t i = 0; i < SeparatorItems.size(); ++i) {
            (*savedSeparators)[i] = LocaleValue(LOCALE_USER_DEFAULT, SeparatorItems[i]);
        }
    }
    const LCID locale = LocaleNamed(name);
    for (const LCTYPE item : SeparatorItems) {
        // LOCALE_NOUSEROVERRIDE reads the locale's standard value; otherwise the user's current
        // locale would give back what was written here earlier.
        const std::wstring value = LocaleValue(locale, item | LOCALE_NOUSEROVERRIDE);
        (void)SetLocaleInfoW(LOCALE_USER_DEFAULT, item, value.c_str());
    }
    AnnounceSettingChange();
}

void RestoreUserLocale() {
    if (!savedSeparators) {
        return;
    }
    // SetLocaleInfoW writes the user's lasting settings, so changes outlive the program unless
    // this runs. The saved values stay in place for later rounds.
    for (std::size_t i = 0; i < SeparatorItems.size(); ++i) {
        (void)SetLocaleInfoW(LOCALE_USER_DEFAULT, SeparatorItems[i], (*savedSeparators)[i].c_str());
    }
    AnnounceSettingChange();
}

ControlLook LookOf(const TControl& control) {
    const HWND window = WindowOf(control);
    const DWORD style = StyleOf(window);
    ControlLook look;
    RECT rect{};
    (void)GetWindowRect(window, &rect);
    // Mapped as two points from the screen into the parent's client area, so Left and Top do not
    // count the parent's frame.
    RECT inParent = rect;
    (void)MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&inParent), 2);
    look.Left = inParent.left;
    look.Top = inParent.top;
    look.Width = inParent.right - inParent.left;
    look.Height = inParent.bottom - inParent.top;
    // The same corner measured from the form's client area, which differs from Left and Top when
    // the control sits inside another one.
    POINT corner{rect.left, rect.top};
    (void)ScreenToClient(WindowOf(control.Form()), &corner);
    look.FormX = corner.x;
    look.FormY = corner.y;
    ReadFont(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), look.Face,
             look.PixelHeight, look.Bold);
    const bool edit = dynamic_cast<const TEdit*>(&control) != nullptr;
    const Answered colours = AnsweredColours(window, edit ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC);
    look.TextColor = colours.text;
    look.BackgroundColor = colours.background;
    look.Alignment = AlignmentOf(control);
    look.TakesFocus = (style & WS_TABSTOP) != 0;
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
        // Labels paint themselves on one line; an own colour fills the box first.
        look.FillsBackground = !label->ParentColor();
        look.PlainText = (style & SS_NOPREFIX) != 0;
        // A label wraps only if the control does the drawing itself and its type is not the one
        // without word wrap.
        look.WrapsText = !DrawsItsOwnText(window) && (style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
    } else if (edit) {
        look.PlainText = true;
        // Anything below this value counts as a limit, so a box left at the default of 32,767
        // characters reads as limited.
        look.LengthLimited = SendMessageW(window, EM_GETLIMITTEXT, 0, 0) < 0x7FFFFFFE;
        look.ReadOnly = (style & ES_READONLY) != 0;
        look.Bordered =
            (ExtendedStyleOf(window) & WS_EX_CLIENTEDGE) != 0 || (style & WS_BORDER) != 0;
    } else if (dynamic_cast<const TButton*>(&control) != nullptr) {
        // A push button takes an "&" in its caption as a mnemonic; no style turns that off.
        look.PlainText = false;
        look.DefaultButton = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    }
    return look;
}

EditSelection SelectionOf(const TEdit& edit) {
    // Fetched through pointers, because the message's return value has just 16 bits for each
    // position.
    DWORD start = 0;
    DWORD end = 0;
    (void)SendMessageW(edit.Native().Window, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                       reinterpret_cast<LPARAM>(&end));
    // A selection from 2 to 5 becomes start 2, length 3.
    return {static_cast<int>(start), static_cast<int>(end - start)};
}

std::vector<int> WindowIconSizes(const TForm& form) {
    std::vector<int> sizes;
    for (const WPARAM kind : {ICON_SMALL, ICON_BIG}) {
        const auto icon =
            reinterpret_cast<HICON>(SendMessageW(WindowOf(form), WM_GETICON, kind, 0));
        // ShapeOf gives width 0 for a missing icon, so that size is left out of the list.
        if (const int width = win32::testing::ShapeOf(icon).width; width > 0) {
            sizes.push_back(width);
        }
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

FormLook LookOf(const TForm& form) {
    const HWND window = WindowOf(form);
    const DWORD style = StyleOf(window);
    FormLook look;
    // ReadFont needs a place for it, but the form's look does not report it.
    bool bold = false;
    ReadFont(form.Native().Font, look.Face, look.PixelHeight, bold);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    // The form erases its background into a single pixel, so the colour can be read without the
    // form being visible on the screen.
    const HBITMAP pixel = CreateCompatibleBitmap(screen, 1, 1);
    const HGDIOBJ previous = SelectObject(dc, pixel);
    (void)SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    look.BackgroundColor = ToRgb(GetPixel(dc, 0, 0));
    (void)SelectObject(dc, previous);
    (void)DeleteObject(pixel);
    (void)DeleteDC(dc);
    (void)ReleaseDC(nullptr, screen);
    look.Sizeable = (style & WS_THICKFRAME) != 0;
    look.SystemMenu = (style & WS_SYSMENU) != 0;
    look.MinimizeButton = (style & WS_MINIMIZEBOX) != 0;
    look.MaximizeButton = (style & WS_MAXIMIZEBOX) != 0;
    // A caption has no style of its own for the close button, which comes with the system menu.
    look.CloseButton = (style & WS_SYSMENU) != 0;
    look.ScrollBars = (style & (WS_HSCROLL | WS_VSCROLL)) != 0;
    return look;
}

Rgb SystemColor(TColor color) {
    return ToRgb(win32::ColorRefOf(color));
}

void ResizeByUser(TForm& form, int width, int height) {
    const HWND window = WindowOf(form);
    // Width and height are the client area's, and the call below widens the rectangle by the
    // frame. With 8 pixels on each side a width of 300 runs from -8 to 308, so the window becomes
    // 316 wide.
    RECT frame{0, 0, width, height};
    (void)AdjustWindowRectEx(&frame, StyleOf(window), FALSE, ExtendedStyleOf(window));
    (void)SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                       SWP_NOMOVE | SWP_NOZORDER);
    ProcessEvents();
}

} // namespace quendal::test
