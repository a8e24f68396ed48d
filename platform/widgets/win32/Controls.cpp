// The controls on Win32 child windows: STATIC labels, BUTTON push buttons and
// group boxes, and EDIT boxes.

#include "platform/widgets/Controls.h"

#include "platform/widgets/Dispatch.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/win32/Native.h"
#include "platform/widgets/win32/WideText.h"
#include "platform/widgets/win32/WindowClass.h"

#include <exception>
#include <string>

namespace quendal {

namespace win32 {

namespace {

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

// The form finds a control by the control id its window was made with: its slot of the
// form's table. A window's user data would cost a round trip to the system for each control.
TControl*& SlotOf(const TForm& form, int id) {
    std::vector<TControl*>& controls = form.Native().ControlsById;
    const auto index = static_cast<std::size_t>(id - NativeForm::FirstControlId);
    if (index >= controls.size()) {
        controls.resize(index + 1, nullptr);
    }
    return controls[index];
}

void Bind(TControl& control, HWND window) {
    NativeControl& native = control.Native();
    if (native.Id != 0) {
        SlotOf(control.Form(), native.Id) = nullptr; // the window it replaces
    }
    native.Id = GetDlgCtrlID(window);
    SlotOf(control.Form(), native.Id) = &control;
}

// A button or an edit box: a click focuses it once its form is on the screen.
void FocusedByClicks(TControl& control) {
    control.Native().ClickFocuses = true;
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

void SetStyleBits(HWND window, DWORD mask, DWORD bits) {
    // The mask is cleared first because alignments are values and not separate flags: SS_CENTER
    // (1) combined with SS_RIGHT (2) would give 3, which is SS_ICON.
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

// Puts one of our procedures in front of the control's own, which answers whatever ours
// leaves. Not with SetWindowSubclass: that looks up a window property for every message, a
// round trip to the server under Wine.
void Subclass(TControl& control, WNDPROC procedure) {
    NativeControl& native = control.Native();
    native.SystemProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(native.Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
}

// The answer of the control's class to a message our procedure leaves to it.
LRESULT SystemAnswer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const TControl* control = ControlOfWindow(window);
    const WNDPROC system = control != nullptr && control->Native().SystemProcedure != nullptr
                               ? control->Native().SystemProcedure
                               : reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    return CallWindowProcW(system, window, message, wParam, lParam);
}

// Labels draw their text themselves: on one line whatever its length, clipped at the box,
// so that a right-aligned text too long for its box loses its left end, never wraps.
LRESULT CALLBACK PaintLabel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message != WM_PAINT) {
        return SystemAnswer(window, message, wParam, lParam);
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
LRESULT CALLBACK ForwardToForm(HWND window, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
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
        return SystemAnswer(window, message, wParam, lParam);
    }
}

// With ES_AUTOHSCROLL the text may grow past the width of the box and scrolls; without it, typing
// stops at the edge.
constexpr DWORD EditStyle = WS_TABSTOP | ES_AUTOHSCROLL;

HWND MakeEdit(const TForm& form, const TControl* parent, const TControlSetup& setup) {
    const HWND window = MakeChild(form, parent, L"EDIT", EditStyle | FlagsOf(setup.Alignment).Edit,
                                  WS_EX_CLIENTEDGE, setup);
    (void)SendMessageW(window, EM_SETLIMITTEXT, NoLengthLimit, 0);
    return window;
}

} // namespace

TControl* ControlOfWindow(HWND window) {
    const HWND root = window == nullptr ? nullptr : GetAncestor(window, GA_ROOT);
    const TForm* form = FormOfWindow(root);
    if (form == nullptr || root == window) {
        return nullptr;
    }
    const std::vector<TControl*>& controls = form->Native().ControlsById;
    const auto index = static_cast<std::size_t>(GetDlgCtrlID(window) - NativeForm::FirstControlId);
    TControl* control = index < controls.size() ? controls[index] : nullptr;
    // Only the control's window now: a re-made edit box's old window had another id, and a
    // window not made by the layer may carry any.
    return control != nullptr && control->Native().Window == window ? control : nullptr;
}

HWND ContainerWindow(const TForm& form, const TControl* parent) {
    return parent == nullptr ? form.Native().Window() : parent->Native().Window;
}

} // namespace win32

NativeControl::NativeControl(HWND window) : Window(window) {}

NativeControl::~NativeControl() {
    if (Window == nullptr) {
        return;
    }
    // The messages of the window's destruction reach no procedure of a control being destroyed.
    if (SystemProcedure != nullptr) {
        SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SystemProcedure));
    }
    (void)DestroyWindow(Window);
}

void NativeControl::Replace(HWND window) {
    (void)DestroyWindow(Window);
    Window = window;
}

void NativeControlDeleter::operator()(NativeControl* native) const noexcept {
    delete native;
}

TControl::~TControl() {
    if (native_ != nullptr && native_->Id != 0) {
        win32::SlotOf(Form(), native_->Id) = nullptr;
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    (void)MoveWindow(native_->Window, left, top, width, height, TRUE);
}

namespace {

RECT BoundsInParent(HWND window) {
    // GetWindowRect answers in screen coordinates, and the two corners are then mapped as two
    // points. With the parent's client area at (100, 200), a control at (110, 220) on the screen
    // gets left 10 and top 20, the same terms SetBounds takes.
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
    // Reads the control's own style bit, so a shown control on a hidden form still counts as
    // visible. IsWindowVisible would also ask its parents.
    return (win32::StyleOf(native_->Window) & WS_VISIBLE) != 0;
}

void TControl::SetNativeEnabled(bool enabled) {
    (void)EnableWindow(native_->Window, enabled ? TRUE : FALSE);
}

bool TControl::Enabled() const {
    // Likewise the control's own bit: a disabled container does not change the answer.
    return (win32::StyleOf(native_->Window) & WS_DISABLED) == 0;
}

void TControl::SetFont(const TFont& font) {
    // The font is kept as well as sent, because PaintLabel and a replaced edit box take it from
    // Font().
    font_ = font;
    (void)SendMessageW(native_->Window, WM_SETFONT,
                       reinterpret_cast<WPARAM>(win32::SharedFont(font)), TRUE);
}

TSize TextExtent(const TFont& font, std::u16string_view text) {
    return win32::TextExtent(win32::SharedFont(font), text);
}

bool TControl::Focused() const {
    const bool mayHoldFocus =
        native_->FocusedByCode || (native_->ClickFocuses && Form().Native().Shown);
    return mayHoldFocus && GetFocus() == native_->Window;
}

void TControl::SetFocus(TFocusReason reason) {
    native_->FocusedByCode = true;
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
    win32::Subclass(*this, &win32::PaintLabel);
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
    // An own colour ends the use of the parent's, until SetParentColor turns it on again.
    parentColor_ = false;
    (void)InvalidateRect(Native().Window, nullptr, TRUE);
}

void TLabel::SetParentColor() {
    // The label's own colour stays stored and is merely not in force.
    parentColor_ = true;
    (void)InvalidateRect(Native().Window, nullptr, TRUE);
}

void TButton::MakeNative(const TControlSetup& setup) {
    // Never BS_DEFPUSHBUTTON: no button reacts to Enter unless it has the focus.
    const HWND window =
        win32::MakeChild(Form(), Parent(), L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, setup);
    Attach(NativeControlPtr(new NativeControl(window)));
    win32::Bind(*this, window);
    win32::FocusedByClicks(*this);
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
    win32::FocusedByClicks(*this);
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
    win32::Subclass(*this, &win32::ForwardToForm);
}

void TGroupBox::SetCaption(std::u16string_view caption) {
    win32::SetTextOf(Native().Window, caption);
}

std::u16string TGroupBox::Caption() const {
    return win32::TextOf(Native().Window);
}

} // namespace quendal
