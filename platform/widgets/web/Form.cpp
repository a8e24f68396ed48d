// The form on the page: one element for the window's client area, the page's
// title for its caption, and the page itself for its states.

#include "platform/widgets/Form.h"

#include "platform/widgets/web/Fonts.h"
#include "platform/widgets/web/Native.h"

#include <unordered_map>

namespace quendal {

namespace {

std::unordered_map<int, NativeForm*>& Forms() {
    static std::unordered_map<int, NativeForm*> forms;
    return forms;
}

// CSS pixels are 96 to the inch on every screen; the browser maps them to the device's.
constexpr int CssPixelsPerInch = 96;

} // namespace

NativeForm::NativeForm(TForm& form)
    : form_(form), element_(quendal_page_create(static_cast<int>(web::ElementKind::Form), 0)) {
    Forms()[element_] = this;
}

NativeForm::~NativeForm() {
    Forms().erase(element_);
    quendal_page_destroy(element_);
}

TForm* NativeForm::Find(int element) {
    const auto found = Forms().find(element);
    return found == Forms().end() ? nullptr : &found->second->Form();
}

void NativeFormDeleter::operator()(NativeForm* native) const noexcept {
    delete native;
}

TForm::TForm() : native_(new NativeForm(*this)) {
    SetColor(TColor::clBtnFace);
}

void TForm::SetCaption(std::u16string_view caption) {
    native_->Caption = caption;
    quendal_page_set_title(caption.data(), web::Length(caption));
}

std::u16string TForm::Caption() const {
    return native_->Caption;
}

void TForm::SetClientSize(int width, int height) {
    native_->Client = {width, height};
    quendal_page_set_bounds(native_->Element(), 0, 0, width, height);
}

// A maximised form fills the page's window: its size is the page's then.
int TForm::ClientWidth() const {
    return native_->State == TShowState::Maximized && native_->Shown
               ? quendal_page_form_size(native_->Element(), 0)
               : native_->Client.Width;
}

int TForm::ClientHeight() const {
    return native_->State == TShowState::Maximized && native_->Shown
               ? quendal_page_form_size(native_->Element(), 1)
               : native_->Client.Height;
}

void TForm::SetColor(TColor color) {
    color_ = color;
    quendal_page_set_color(native_->Element(), static_cast<int>(color == TColor::clWindow
                                                                    ? web::PageColor::Window
                                                                    : web::PageColor::ButtonFace));
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    web::ApplyFont(native_->Element(), font);
}

int TForm::TextHeight() const {
    // A single line of text is one cell high whatever its characters.
    return web::CellHeight(font_);
}

bool TForm::FaceAvailable(std::u16string_view face) {
    return web::FaceDrawn(face);
}

int TForm::ScreenPixelsPerInch() {
    return CssPixelsPerInch;
}

// The page's own icon, which index.html names, is the one window's: there is nothing to set.
void TForm::SetIcon(std::string_view /*resourceName*/) {}

bool TForm::FormFocused() const {
    return quendal_page_focused(native_->Element()) != 0;
}

void TForm::FocusForm() {
    quendal_page_focus(native_->Element(), 0);
}

// A page cannot minimise its browser window: a form shown minimised is shown as it is, and its
// state says minimised until it is shown again, as it does while the page is hidden.
void TForm::Show(TShowState state) {
    native_->State = state;
    native_->Shown = true;
    quendal_page_show_form(native_->Element(), static_cast<int>(state));
    if (state != TShowState::Minimized) {
        FocusFirstOnActivation();
    }
}

bool TForm::Visible() const {
    return native_->Shown;
}

TShowState TForm::WindowState() const {
    if (native_->Shown && quendal_page_form_hidden(native_->Element()) != 0) {
        return TShowState::Minimized;
    }
    return native_->State;
}

void TForm::Close() {
    native_->Shown = false;
    quendal_page_hide_form(native_->Element());
    Closed();
}

} // namespace quendal
