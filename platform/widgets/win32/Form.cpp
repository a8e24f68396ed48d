// The form on a Win32 top-level window: its frame, colours, font, icon,
// activation and focus memory, and the answers to its controls' notifications.

#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/win32/Colors.h"
#include "platform/widgets/win32/Native.h"
#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WindowClass.h"

#include <optional>

namespace quendal {

namespace win32 {

namespace {

// Windows of this class carry a TForm pointer as their user data, which FormOfWindow relies on.
constexpr wchar_t FormWindowClass[] = L"QuendalForm";
// WS_CLIPCHILDREN keeps the WM_ERASEBKGND fill off the controls, which would flicker if painted
// over.
constexpr DWORD FormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
// Unowned with its own taskbar button: the main form carries the program's one button.
constexpr DWORD FormExtendedStyle = WS_EX_APPWINDOW;
// The WM_APP range is the program's own, so no system message can arrive under this number.
constexpr UINT ApplyIconMessage = WM_APP + 1;

// The outer size of a form window whose client area has this size.
TSize FrameSize(TSize client) {
    // The adjustment moves the left and top edges below zero, so the size is a difference of
    // edges. With 8-pixel borders and a 31-pixel top, a 400 by 300 client becomes {-8, -31, 408,
    // 308}, which is 416 by 339.
    RECT frame{0, 0, client.Width, client.Height};
    (void)AdjustWindowRectEx(&frame, FormStyle, FALSE, FormExtendedStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept;

ATOM FormClass() {
    // Registered once, on the first call. TForm's constructor makes that call, so the class exists
    // before a form's window can be created, and FormOfWindow compares against the same atom.
    static const ATOM registered =
        RegisterWindowClass({FormWindowClass, &FormProc, LoadCursorW(nullptr, IDC_ARROW),
                             GetSysColorBrush(COLOR_BTNFACE)});
    return registered;
}

// The resource of a window icon named by the layer: "window" is WINDOWICON.
std::wstring IconResourceName(const std::string& name) {
    std::u16string upper;
    // Only ASCII a to z change, independent of any locale; digits pass through, so "app2" becomes
    // "APP2ICON".
    for (const char c : name) {
        upper.push_back(static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    }
    return Wide(upper) + L"ICON";
}

// Loads the icon in both sizes and hands them to the window, once per SetIcon. Every paint before
// the first ApplyIconMessage is handled posts another one, and IconApplied turns the surplus ones
// into no-ops.
void ApplyIcon(TForm& form) {
    NativeForm& native = form.Native();
    if (native.IconApplied) {
        return;
    }
    // Set before loading, so a missing resource is not tried again at each paint.
    native.IconApplied = true;
    const std::wstring name = IconResourceName(native.IconResource);
    const HINSTANCE module = GetModuleHandleW(nullptr);
    // Loaded without LR_SHARED, so the handle is the form's to destroy.
    native.BigIcon =
        static_cast<HICON>(LoadImageW(module, name.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                      GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    native.SmallIcon = static_cast<HICON>(
        LoadImageW(module, name.c_str(), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                   GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    (void)SendMessageW(native.Window(), WM_SETICON, ICON_BIG,
                       reinterpret_cast<LPARAM>(native.BigIcon));
    (void)SendMessageW(native.Window(), WM_SETICON, ICON_SMALL,
                       reinterpret_cast<LPARAM>(native.SmallIcon));
}

// Text in the control's font colour on its background: a label's own colour or its form's.
HBRUSH ColourAnswer(HDC dc, const TForm& form, const TControl* control, TColor background) {
    // A label overrides the background the caller passed; any other control keeps it. A null
    // control fails this cast and also leaves the text colour of the device context as it was.
    if (const auto* label = dynamic_cast<const TLabel*>(control)) {
        background = label->ParentColor() ? form.Color() : label->Color();
    }
    if (control != nullptr) {
        (void)SetTextColor(dc, ColorRefOf(control->Font().Color));
    }
    (void)SetBkColor(dc, ColorRefOf(background));
    return BrushOf(background);
}

// Deactivation remembers the focused control and activation gives the focus back, since
// WM_ACTIVATE is answered here and does not reach the system's handling.
void Activated(TForm& form, bool active) {
    NativeForm& native = form.Native();
    if (!active) {
        const HWND focus = GetFocus();
        // IsChild is false for the form window itself and for other windows, so only a control
        // inside this form is remembered.
        native.LastFocus =
            focus != nullptr && IsChild(native.Window(), focus) != FALSE ? focus : nullptr;
        return;
    }
    // The control may have been destroyed or disabled while another window was active.
    if (native.LastFocus != nullptr && IsWindow(native.LastFocus) != FALSE &&
        IsWindowEnabled(native.LastFocus) != FALSE) {
        (void)SetFocus(native.LastFocus);
    }
    // Runs after the restore, so it finds the remembered control already focused where that
    // worked.
    form.FocusFirstOnActivation();
}

// Turns a button's click into TButton::Click. Other notifications, such as an edit box's, end here
// without effect, because Handle answers every WM_COMMAND with 0.
void NotifyCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) {
        return;
    }
    if (auto* button = dynamic_cast<TButton*>(ControlOfWindow(reinterpret_cast<HWND>(lParam)))) {
        GuardedCall(button, [button] { button->Click(); });
    }
}

// What the form itself answers; nullopt leaves the message to the system.
std::optional<LRESULT> Handle(TForm& form, HWND window, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        NotifyCommand(wParam, lParam);
        return 0;
    // Labels send this, but so do disabled and read-only edit boxes, hence the test for TEdit.
    case WM_CTLCOLORSTATIC: {
        const TControl* control = ControlOfWindow(reinterpret_cast<HWND>(lParam));
        if (dynamic_cast<const TEdit*>(control) != nullptr) {
            return std::nullopt; // a disabled edit box greys its text the system's way
        }
        return reinterpret_cast<LRESULT>(
            ColourAnswer(reinterpret_cast<HDC>(wParam), form, control, form.Color()));
    }
    case WM_CTLCOLOREDIT:
        return reinterpret_cast<LRESULT>(
            ColourAnswer(reinterpret_cast<HDC>(wParam), form,
                         ControlOfWindow(reinterpret_cast<HWND>(lParam)), TColor::clWindow));
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(
            ColourAnswer(reinterpret_cast<HDC>(wParam), form, nullptr, form.Color()));
    // Filling with the form's current colour is what lets SetColor get by with an invalidation.
    // The answer 1 tells the system that the background is done.
    case WM_ERASEBKGND: {
        RECT client{};
        (void)GetClientRect(window, &client);
        (void)FillRect(reinterpret_cast<HDC>(wParam), &client, BrushOf(form.Color()));
        return 1;
    }
    case WM_PAINT:
        if (!form.Native().IconApplied) {
            // Decoding the icon's images would hold back the window's first appearance.
            (void)PostMessageW(window, ApplyIconMessage, 0, 0);
        }
        // The system's procedure must still see WM_PAINT: it validates the window, and without
        // that the message would keep coming.
        return std::nullopt;
    case ApplyIconMessage:
        ApplyIcon(form);
        return 0;
    case WM_ACTIVATE:
        Activated(form, LOWORD(wParam) != WA_INACTIVE);
        return 0; // the system would give the focus to the window itself
    // The system's own answer would destroy the window. Here it is only hidden, so the form can be
    // shown again, and ~NativeForm destroys it.
    case WM_CLOSE:
        (void)ShowWindow(window, SW_HIDE);
        form.Closed();
        return 0;
    default:
        return std::nullopt;
    }
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    // Messages that arrive before the window is tied to its form find no owner and go straight to
    // the system.
    if (auto* form = OwnerOf<TForm>(window, message, lParam); form != nullptr) {
        std::optional<LRESULT> answer;
        // No error may leave a window procedure: the system's code is on the stack.
        GuardedCall(form, [&] { answer = Handle(*form, window, message, wParam, lParam); });
        if (answer) {
            return *answer;
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

// Checks the class first, because the user data of another class's window may hold something other
// than a TForm.
TForm* FormOfWindow(HWND window) {
    if (window == nullptr ||
        GetClassLongPtrW(window, GCW_ATOM) != static_cast<ULONG_PTR>(FormClass())) {
        return nullptr;
    }
    return reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace win32

NativeForm::NativeForm(TForm& form) : form_(form) {}

// Makes the window on the first call from the stored caption, client size and font; later calls
// return the same handle. Callers that must not cause a creation use MadeWindow instead.
HWND NativeForm::Window() {
    if (window_ != nullptr) {
        return window_;
    }
    const std::wstring title = win32::Wide(Caption);
    win32::WindowSpec spec;
    spec.ExtendedStyle = win32::FormExtendedStyle;
    spec.ClassName = win32::FormWindowClass;
    spec.Title = title.c_str();
    spec.Style = win32::FormStyle;
    if (ClientSize) {
        // At the system's default place, as SetClientSize would leave it.
        const TSize frame = win32::FrameSize(*ClientSize);
        spec.Bounds.Width = frame.Width;
        spec.Bounds.Height = frame.Height;
    }
    spec.CreationData = &form_;
    // Messages already reach FormProc during this call, while window_ is still null. A handler
    // that runs then must use the handle it was passed, as Window() would start a second creation.
    window_ = win32::CreateWindowOf(spec);
    if (Font != nullptr) {
        (void)SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(Font), FALSE);
    }
    return window_;
}

NativeForm::~NativeForm() {
    // A form whose window was never needed has none to destroy. The icons follow the window, so it
    // never shows a destroyed one.
    if (window_ != nullptr) {
        win32::DestroyOwnedWindow(window_);
    }
    for (const HICON icon : {BigIcon, SmallIcon}) {
        if (icon != nullptr) {
            (void)DestroyIcon(icon);
        }
    }
}

void NativeFormDeleter::operator()(NativeForm* native) const noexcept {
    delete native;
}

TForm::TForm() {
    (void)win32::FormClass();
    // Must precede SetColor, which reads native_. No window is made yet.
    native_.reset(new NativeForm(*this));
    SetColor(TColor::clBtnFace);
}

// Before the window exists the caption is only stored; afterwards the window's own text is the
// current one and the stored copy is no longer updated.
void TForm::SetCaption(std::u16string_view caption) {
    if (native_->MadeWindow() == nullptr) {
        native_->Caption = caption;
        return;
    }
    win32::SetTextOf(native_->Window(), caption);
}

// Reads the window's text, making the window if there is none yet.
std::u16string TForm::Caption() const {
    return win32::TextOf(native_->Window());
}

void TForm::SetClientSize(int width, int height) {
    if (native_->MadeWindow() == nullptr) {
        native_->ClientSize = TSize{width, height};
        return;
    }
    const TSize frame = win32::FrameSize({width, height});
    (void)SetWindowPos(native_->Window(), nullptr, 0, 0, frame.Width, frame.Height,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::ClientWidth() const {
    RECT client{};
    (void)GetClientRect(native_->Window(), &client);
    // A client rectangle starts at 0,0, so its right edge is the width.
    return client.right;
}

int TForm::ClientHeight() const {
    RECT client{};
    (void)GetClientRect(native_->Window(), &client);
    return client.bottom;
}

void TForm::SetColor(TColor color) {
    color_ = color;
    // Without a window there is nothing to redraw; the first erase picks up the colour. The TRUE
    // below asks for that erase.
    if (native_->MadeWindow() != nullptr) {
        (void)InvalidateRect(native_->MadeWindow(), nullptr, TRUE);
    }
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    // Shared fonts live as long as the process, so the previous handle is simply dropped, not
    // deleted.
    native_->Font = win32::SharedFont(font);
    if (native_->MadeWindow() != nullptr) {
        (void)SendMessageW(native_->MadeWindow(), WM_SETFONT,
                           reinterpret_cast<WPARAM>(native_->Font), FALSE);
    }
}

int TForm::TextHeight() const {
    // Measures the handle SetFont stored, so no window is needed, but SetFont must have come
    // first.
    return win32::TextHeight(native_->Font);
}

bool TForm::FaceAvailable(std::u16string_view face) {
    return win32::FaceInstalled(face);
}

int TForm::ScreenPixelsPerInch() {
    return win32::ScreenPixelsPerInch();
}

void TForm::SetIcon(std::string_view resourceName) {
    native_->IconResource = std::string(resourceName);
    // Arms ApplyIcon again; the flag starts as true, so a form without SetIcon loads nothing. A
    // hidden window needs no message here, as its next paint posts one.
    native_->IconApplied = false;
    if (native_->MadeWindow() != nullptr && IsWindowVisible(native_->MadeWindow()) != FALSE) {
        (void)PostMessageW(native_->MadeWindow(), win32::ApplyIconMessage, 0, 0);
    }
}

bool TForm::FormFocused() const {
    // True for the form window itself, not for a control inside it.
    return native_->MadeWindow() != nullptr && GetFocus() == native_->MadeWindow();
}

void TForm::FocusForm() {
    (void)::SetFocus(native_->Window());
}

void TForm::Show(TShowState state) {
    // Set before ShowWindow, which can run activation and focus handlers before it returns.
    native_->Shown = true;
    switch (state) {
    case TShowState::Maximized:
        (void)ShowWindow(native_->Window(), SW_SHOWMAXIMIZED);
        break;
    case TShowState::Minimized:
        (void)ShowWindow(native_->Window(), SW_SHOWMINNOACTIVE);
        win32::ApplyIcon(*this); // nothing is painted while minimised; the taskbar needs it now
        break;
    case TShowState::Normal:
        (void)ShowWindow(native_->Window(), SW_SHOWNORMAL);
        break;
    }
    (void)UpdateWindow(native_->Window());
}

bool TForm::Visible() const {
    // Asks without making the window: one that does not exist is not visible.
    return native_->MadeWindow() != nullptr && IsWindowVisible(native_->MadeWindow()) != FALSE;
}

TShowState TForm::WindowState() const {
    if (IsIconic(native_->Window()) != FALSE) {
        return TShowState::Minimized;
    }
    return IsZoomed(native_->Window()) != FALSE ? TShowState::Maximized : TShowState::Normal;
}

// Sent, not posted: the window is hidden and Closed() has run by the time this returns, just as
// when the user closes it.
void TForm::Close() {
    (void)SendMessageW(native_->Window(), WM_CLOSE, 0, 0);
}

} // namespace quendal
