// The controls on the page's own elements: a text for a label, a button, one
// text input and a framed group, placed absolutely in their parent's box.

#include "platform/widgets/Controls.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/web/Fonts.h"
#include "platform/widgets/web/Native.h"

#include <unordered_map>

namespace quendal {

namespace {

// The live controls by element number, which lets Find go from an element back to its control. The
// pointers own nothing: each peer enters itself when constructed and leaves when destroyed.
std::unordered_map<int, NativeControl*>& Controls() {
    static std::unordered_map<int, NativeControl*> controls;
    return controls;
}

// Reads the page at each call; no copy of the text is kept here, so what the user has typed into
// an input is included.
std::u16string ElementText(int element) {
    return web::ReadPageText([element](char16_t* buffer, int capacity) {
        return quendal_page_text(element, buffer, capacity);
    });
}

void SetElementText(int element, std::u16string_view text) {
    quendal_page_set_text(element, text.data(), web::Length(text));
}

// The element a control's element goes in: its parent control's, or its form's.
int ContainerElement(const TForm& form, const TControl* parent) {
    return parent == nullptr ? form.Native().Element() : parent->Native().Element();
}

// The container's element is read at once, so a parent must have its own peer before its children
// are made. The element is set up directly rather than through the control's setters, because
// those go through the attached peer and the caller attaches it only after this returns.
NativeControlPtr Make(TControl& control, web::ElementKind kind, const TControlSetup& setup) {
    NativeControlPtr native(
        new NativeControl(control, kind, ContainerElement(control.Form(), control.Parent())));
    const int element = native->Element();
    native->Bounds = setup.Bounds;
    quendal_page_set_bounds(element, setup.Bounds.Left, setup.Bounds.Top, setup.Bounds.Width,
                            setup.Bounds.Height);
    web::ApplyFont(element, setup.Font);
    SetElementText(element, setup.Text);
    return native;
}

// Has no default case, so a compiler can warn when a new colour is not handled; a value outside
// the list falls through to the window text colour.
web::PageColor PageColorOf(TColor color) {
    switch (color) {
    case TColor::clBtnFace:
        return web::PageColor::ButtonFace;
    case TColor::clWindow:
        return web::PageColor::Window;
    case TColor::clWindowText:
        return web::PageColor::WindowText;
    case TColor::clRed:
        return web::PageColor::Red;
    case TColor::clBlue:
        return web::PageColor::Blue;
    }
    return web::PageColor::WindowText;
}

} // namespace

// The map keeps this object's address, so a peer must stay where it was constructed until its
// destructor runs.
NativeControl::NativeControl(TControl& control, web::ElementKind kind, int parentElement)
    : control_(control), element_(quendal_page_create(static_cast<int>(kind), parentElement)) {
    Controls()[element_] = this;
}

// Leaves the map before the element goes, so a lookup made while the page removes it gives null
// and not a control half torn down.
NativeControl::~NativeControl() {
    Controls().erase(element_);
    quendal_page_destroy(element_);
}

// Null for a number no live control holds, such as that of an element already destroyed, so
// callers must test the result.
TControl* NativeControl::Find(int element) {
    const auto found = Controls().find(element);
    return found == Controls().end() ? nullptr : &found->second->Control();
}

void NativeControlDeleter::operator()(NativeControl* native) const noexcept {
    delete native;
}

TSize TextExtent(const TFont& font, std::u16string_view text) {
    return web::TextExtentIn(font, text);
}

TControl::~TControl() = default;

// The peer's copy and the page are set together: Left, Top, Width and Height answer from the copy
// and never ask the page.
void TControl::SetBounds(int left, int top, int width, int height) {
    native_->Bounds = {left, top, width, height};
    quendal_page_set_bounds(native_->Element(), left, top, width, height);
}

int TControl::Left() const {
    return native_->Bounds.Left;
}

int TControl::Top() const {
    return native_->Bounds.Top;
}

int TControl::Width() const {
    return native_->Bounds.Width;
}

int TControl::Height() const {
    return native_->Bounds.Height;
}

void TControl::SetNativeVisible(bool visible) {
    native_->Shown = visible;
    quendal_page_set_visible(native_->Element(), visible ? 1 : 0);
}

// The control's own flag, as last set: hiding its parent does not change it.
bool TControl::Visible() const {
    return native_->Shown;
}

void TControl::SetNativeEnabled(bool enabled) {
    native_->Active = enabled;
    quendal_page_set_enabled(native_->Element(), enabled ? 1 : 0);
}

bool TControl::Enabled() const {
    return native_->Active;
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    web::ApplyFont(native_->Element(), font);
}

// Asked of the page each time, since the user can move the focus without any call made here.
bool TControl::Focused() const {
    return quendal_page_focused(native_->Element()) != 0;
}

void TControl::SetFocus(TFocusReason reason) {
    quendal_page_focus(native_->Element(), reason == TFocusReason::Keyboard ? 1 : 0);
}

// Attach comes first, since the setters after it reach the element through Native().
void TLabel::MakeNative(const TControlSetup& setup) {
    Attach(Make(*this, web::ElementKind::Label, setup));
    SetAlignment(setup.Alignment);
    if (setup.ParentColor) {
        SetParentColor();
    } else {
        SetColor(setup.Color);
    }
}

void TLabel::SetCaption(std::u16string_view caption) {
    SetElementText(Native().Element(), caption);
}

std::u16string TLabel::Caption() const {
    return ElementText(Native().Element());
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    quendal_page_set_alignment(Native().Element(), static_cast<int>(alignment));
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    quendal_page_set_color(Native().Element(), static_cast<int>(PageColorOf(color)));
}

// Leaves color_ as it was: after SetColor(clRed) and then this, color_ is still clRed, but
// parentColor_ is true and the page is given Parent. A later SetColor clears the flag again.
void TLabel::SetParentColor() {
    parentColor_ = true;
    quendal_page_set_color(Native().Element(), static_cast<int>(web::PageColor::Parent));
}

void TButton::MakeNative(const TControlSetup& setup) {
    Attach(Make(*this, web::ElementKind::Button, setup));
}

void TButton::SetCaption(std::u16string_view caption) {
    SetElementText(Native().Element(), caption);
}

std::u16string TButton::Caption() const {
    return ElementText(Native().Element());
}

void TEdit::MakeNative(const TControlSetup& setup) {
    Attach(Make(*this, web::ElementKind::Edit, setup));
    SetAlignment(setup.Alignment);
}

std::u16string TEdit::Text() const {
    return ElementText(Native().Element());
}

void TEdit::SetText(std::u16string_view text) {
    SetElementText(Native().Element(), text);
}

void TEdit::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    quendal_page_set_alignment(Native().Element(), static_cast<int>(alignment));
}

// Controls whose parent is this box are created inside its element, so their bounds count from the
// box, not from the form.
void TGroupBox::MakeNative(const TControlSetup& setup) {
    Attach(Make(*this, web::ElementKind::GroupBox, setup));
}

void TGroupBox::SetCaption(std::u16string_view caption) {
    SetElementText(Native().Element(), caption);
}

std::u16string TGroupBox::Caption() const {
    return ElementText(Native().Element());
}

} // namespace quendal
