// The controls on Win32 child windows: STATIC labels, BUTTON push buttons and
// group boxes, and EDIT boxes.

#include "platform/widgets/Controls.h"

#include "platform/widgets/Dispatch.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/win32/Native.h"
#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WindowClass.h"

#include <commctrl.h>
#include <exception>
#include <string>

namespace quendal {

namespace win32 {

namespace {

constexpr UINT_PTR LabelPainter = 1;
constexpr UINT_PTR GroupForwarder = 2;
// An edit box holds at most this many characters: the system's own limit, so none of ours.
constexpr WPARAM NoLengthLimit = 0x7FFFFFFE;

// A child window made complete: final styles, text, place and size, then its font, which a
// window cannot be created with.
HWND MakeChild(const TForm& form, const TControl* parent, const wchar_t* windowClass, DWORD style,
               DWORD extendedStyle, const TControlSetup& setup) {
    TForm& owner = const_cast<TForm&>(form);
    const int id = owner.Native().NextControlId++;
    const std::wstring text = Wide(setup.Text);
    WindowSpec spec;
    spec.ExtendedStyle = extendedStyle;
    spec.ClassName = windowClass;
    spec.Title = text.c_str();
    spec.Style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style;
    spec.Bounds = setup.Bounds;
    spec.Parent = ContainerWindow(form, parent);
    spec.Menu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    const HWND window = CreateWindowOf(spec);
    (void)SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(SharedFont(setup.Font)), FALSE);
    return window;
}

void Bind(TControl& control, HWND window) {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

void SetStyleBits(HWND window, DWORD mask, DWORD bits) {
    SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>((StyleOf(window) & ~mask) | bits));
    (void)InvalidateRect(window, nullptr, TRUE);
}

// An alignment as a label's style, an edit box's style and a DrawTextW format give it.
struct AlignmentFlags {
    DWORD Label;
    DWORD Edit;
    UINT Drawn;
};

AlignmentFlags FlagsOf(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taRightJustify:
        return {SS_RIGHT, ES_RIGHT, DT_RIGHT};
    case TAlignment::taCenter:
        return {SS_CENTER, ES_CENTER, DT_CENTER};
    case TAlignment::taLeftJustify:
        break;
    }
    return {SS_LEFTNOWORDWRAP, ES_LEFT, DT_LEFT};
}

// Labels draw their text themselves: on one line whatever its length, clipped at the box,
// so that a right-aligned text too long for its box loses its left end, never wraps.
LRESULT CALLBACK PaintLabel(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            UINT_PTR /*id*/, DWORD_PTR /*data*/) noexcept {
    if (message != WM_PAINT) {
        return DefSubclassProc(window, message, wParam, lParam);
    }
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window, &paint);
    RECT box{};
    (void)GetClientRect(window, &box);
    // The form answers the colours, as it does for every other control.
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window), WM_CTLCOLORSTATIC,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(window)));
    (void)FillRect(dc, &box, brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    TControl* control = ControlOfWindow(window);
    // An error (memory running out) is shown once the paint is over: shown inside it, the box
    // would leave the label unpainted, and its own loop would paint it again and again.
    std::exception_ptr failure;
    GuardedCall(
        [&] {
            if (const auto* label = dynamic_cast<const TLabel*>(control)) {
                const HGDIOBJ previous = SelectObject(dc, SharedFont(label->Font()));
                (void)SetBkMode(dc, TRANSPARENT);
                const std::wstring text = Wide(label->Caption());
                (void)DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
                                DT_SINGLELINE | DT_NOPREFIX | DT_TOP |
                                    FlagsOf(label->Alignment()).Drawn);
                (void)SelectObject(dc, previous);
            }
        },
        [&failure] { failure = std::current_exception(); });
    EndPaint(window, &paint);
    if (failure) {
        GuardedCall(control, [&failure] { std::rethrow_exception(failure); });
    }
    return 0;
}

// A group box keeps the notifications and colour questions of the controls inside it to
// itself; the form answers them.
LRESULT CALLBACK ForwardToForm(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR /*id*/, DWORD_PTR /*data*/) noexcept {
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
        return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    case WM_ERASEBKGND: {
        RECT box{};
        (void)GetClientRect(window, &box);
        (void)FillRect(reinterpret_cast<HDC>(wParam), &box, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    default:
        return DefSubclassProc(window, message, wParam, lParam);
    }
}

constexpr DWORD EditStyle = WS_TABSTOP | ES_AUTOHSCROLL;

HWND MakeEdit(const TForm& form, const TControl* parent, const TControlSetup& setup) {
    const HWND window = MakeChild(form, parent, L"EDIT", EditStyle | FlagsOf(setup.Alignment).Edit,
                                  WS_EX_CLIENTEDGE, setup);
    (void)SendMessageW(window, EM_SETLIMITTEXT, NoLengthLimit, 0);
    return window;
}

} // namespace

TControl* ControlOfWindow(HWND window) {
    if (window == nullptr || FormOfWindow(GetAncestor(window, GA_ROOT)) == nullptr ||
        GetAncestor(window, GA_ROOT) == window) {
        return nullptr;
    }
    return reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

HWND ContainerWindow(const TForm& form, const TControl* parent) {
    return parent == nullptr ? form.Native().Window : parent->Native().Window;
}

} // namespace win32

NativeControl::NativeControl(HWND window) : Window(window) {}

NativeControl::~NativeControl() {
    if (Window != nullptr) {
        (void)DestroyWindow(Window);
    }
}

void NativeControl::Replace(HWND window) {
    (void)DestroyWindow(Window);
    Window = window;
}

void NativeControlDeleter::operator()(NativeControl* native) const noexcept {
    delete native;
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height) {
    (void)MoveWindow(native_->Window, left, top, width, height, TRUE);
}

namespace {

RECT BoundsInParent(HWND window) {
    RECT rect{};
    (void)GetWindowRect(window, &rect);
    (void)MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

int TControl::Left() const {
    return BoundsInParent(native_->Window).left;
}

int TControl::Top() const {
    return BoundsInParent(native_->Window).top;
}

int TControl::Width() const {
    const RECT rect = BoundsInParent(native_->Window);
    return rect.right - rect.left;
}

int TControl::Height() const {
    const RECT rect = BoundsInParent(native_->Window);
    return rect.bottom - rect.top;
}

void TControl::SetNativeVisible(bool visible) {
    (void)ShowWindow(native_->Window, visible ? SW_SHOWNA : SW_HIDE);
}

bool TControl::Visible() const {
    return (win32::StyleOf(native_->Window) & WS_VISIBLE) != 0;
}

void TControl::SetNativeEnabled(bool enabled) {
    (void)EnableWindow(native_->Window, enabled ? TRUE : FALSE);
}

bool TControl::Enabled() const {
    return (win32::StyleOf(native_->Window) & WS_DISABLED) == 0;
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    (void)SendMessageW(native_->Window, WM_SETFONT,
                       reinterpret_cast<WPARAM>(win32::SharedFont(font)), TRUE);
}

TSize TextExtent(const TFont& font, std::u16string_view text) {
    return win32::TextExtent(win32::SharedFont(font), text);
}

bool TControl::Focused() const {
    return native_->MayHoldFocus && GetFocus() == native_->Window;
}

void TControl::SetFocus(TFocusReason reason) {
    native_->MayHoldFocus = true;
    (void)::SetFocus(native_->Window);
    if (reason == TFocusReason::Keyboard && dynamic_cast<const TEdit*>(this) != nullptr) {
        // Tabbing into an edit box selects its text, so that what is typed next replaces it.
        (void)SendMessageW(native_->Window, EM_SETSEL, 0, -1);
    }
}

void TLabel::MakeNative(const TControlSetup& setup) {
    // SS_NOPREFIX: an "&" in a caption is shown, never taken as a mnemonic.
    const HWND window = win32::MakeChild(
        Form(), Parent(), L"STATIC", SS_NOPREFIX | win32::FlagsOf(setup.Alignment).Label, 0, setup);
    Attach(NativeControlPtr(new NativeControl(window)));
    win32::Bind(*this, window);
    (void)SetWindowSubclass(window, &win32::PaintLabel, win32::LabelPainter, 0);
}

void TLabel::SetCaption(std::u16string_view caption) {
    win32::SetTextOf(Native().Window, caption);
    (void)InvalidateRect(Native().Window, nullptr, TRUE);
}

std::u16string TLabel::Caption() const {
    return win32::TextOf(Native().Window);
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    win32::SetStyleBits(Native().Window, SS_TYPEMASK, win32::FlagsOf(alignment).Label);
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    (void)InvalidateRect(Native().Window, nullptr, TRUE);
}

void TLabel::SetParentColor() {
    parentColor_ = true;
    (void)InvalidateRect(Native().Window, nullptr, TRUE);
}

void TButton::MakeNative(const TControlSetup& setup) {
    // Never BS_DEFPUSHBUTTON: no button reacts to Enter unless it has the focus.
    const HWND window =
        win32::MakeChild(Form(), Parent(), L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, setup);
    Attach(NativeControlPtr(new NativeControl(window)));
    win32::Bind(*this, window);
    Native().MayHoldFocus = true; // a click focuses it
}

void TButton::SetCaption(std::u16string_view caption) {
    win32::SetTextOf(Native().Window, caption);
}

std::u16string TButton::Caption() const {
    return win32::TextOf(Native().Window);
}

void TEdit::MakeNative(const TControlSetup& setup) {
    const HWND window = win32::MakeEdit(Form(), Parent(), setup);
    Attach(NativeControlPtr(new NativeControl(window)));
    win32::Bind(*this, window);
    Native().MayHoldFocus = true; // a click focuses it
}

std::u16string TEdit::Text() const {
    return win32::TextOf(Native().Window);
}

void TEdit::SetText(std::u16string_view text) {
    win32::SetTextOf(Native().Window, text);
}

// An edit box takes its alignment when it is made: a new alignment makes a new box with
// the same text, place, font and state.
void TEdit::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    NativeControl& native = Native();
    if ((win32::StyleOf(native.Window) & (ES_CENTER | ES_RIGHT)) ==
        win32::FlagsOf(alignment).Edit) {
        return;
    }
    const std::u16string text = Text();
    const bool wasVisible = Visible();
    const bool wasEnabled = Enabled();
    const bool hadFocus = Focused();
    const HWND replacement = win32::MakeEdit(Form(), Parent(),
                                             {.Bounds = {Left(), Top(), Width(), Height()},
                                              .Font = Font(),
                                              .Text = text,
                                              .Alignment = alignment});
    (void)SetWindowPos(replacement, native.Window, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    native.Replace(replacement);
    win32::Bind(*this, replacement);
    SetEnabled(wasEnabled);
    SetVisible(wasVisible);
    if (hadFocus) {
        SetFocus();
    }
}

void TGroupBox::MakeNative(const TControlSetup& setup) {
    const HWND window = win32::MakeChild(Form(), Parent(), L"BUTTON", BS_GROUPBOX, 0, setup);
    Attach(NativeControlPtr(new NativeControl(window)));
    win32::Bind(*this, window);
    (void)SetWindowSubclass(window, &win32::ForwardToForm, win32::GroupForwarder, 0);
}

void TGroupBox::SetCaption(std::u16string_view caption) {
    win32::SetTextOf(Native().Window, caption);
}

std::u16string TGroupBox::Caption() const {
    return win32::TextOf(Native().Window);
}

} // namespace quendal
