// The toolkit-free part of the controls; whatever touches the native peer is
// in the backend's Controls.cpp.

#include "platform/widgets/Controls.h"

#include "platform/widgets/Form.h"

namespace quendal {

namespace {

// A sunken edit border takes four pixels above and four below the text cell.
constexpr int EditBorderHeight = 8;

} // namespace

TControl::TControl(TForm& form, TControl* parent, std::string name)
    : form_(form), parent_(parent), name_(std::move(name)), font_(form.Font()) {}

void TControl::Attach(NativeControlPtr native) {
    native_ = std::move(native);
}

void TControl::SetVisible(bool visible) {
    if (!visible) {
        HandFocusToForm();
    }
    SetNativeVisible(visible);
}

void TControl::SetEnabled(bool enabled) {
    if (!enabled) {
        HandFocusToForm();
    }
    SetNativeEnabled(enabled);
}

bool TControl::Showing() const {
    return Visible() && (parent_ == nullptr || parent_->Showing());
}

bool TControl::CanTakeFocus() const {
    return tabStop_ && Enabled() && Showing();
}

// The toolkit would move the focus on to the next control; the form itself takes it
// instead, so that no other control becomes focused behind the user's back.
void TControl::HandFocusToForm() {
    for (const TControl* focused = form_.ActiveControl(); focused != nullptr;
         focused = focused->Parent()) {
        if (focused == this) {
            form_.FocusForm();
            return;
        }
    }
}

void TLabel::AdjustBounds() {
    const TSize extent = TextExtent(Caption());
    SetBounds(Left(), Top(), extent.Width, extent.Height);
}

void TLabel::WidenToText() {
    const int textWidth = TextExtent(Caption()).Width;
    if (textWidth > Width()) {
        SetBounds(Left(), Top(), textWidth, Height());
    }
}

void TButton::Click() {
    // Pressing from code runs the handler whether or not the button is enabled.
    if (OnClick) {
        OnClick(this);
    }
}

void TEdit::AdjustHeight() {
    SetBounds(Left(), Top(), Width(), TextExtent(u"0").Height + EditBorderHeight);
}

} // namespace quendal
