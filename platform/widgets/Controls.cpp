// The toolkit-free part of the controls; whatever touches the native peer is
// in the backend's Controls.cpp.

#include "platform/widgets/Controls.h"

#include "platform/widgets/Form.h"

namespace quendal {

TControl::TControl(TForm& form, TControl* parent, std::string name, const TControlSetup& setup)
    : form_(form), parent_(parent), name_(std::move(name)), font_(setup.Font),
      tabOrder_(setup.TabOrder), tabStop_(setup.TabStop) {}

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

// A control made without a setup: the form's font, nowhere yet.
TLabel::TLabel(TForm& form, TControl* parent, std::string name)
    : TLabel(form, parent, std::move(name), {.Font = form.Font()}) {}

TLabel::TLabel(TForm& form, TControl* parent, std::string name, const TControlSetup& setup)
    : TControl(form, parent, std::move(name), setup), alignment_(setup.Alignment),
      color_(setup.Color), autoSize_(setup.AutoSize), parentColor_(setup.ParentColor) {
    MakeNative(setup);
}

TButton::TButton(TForm& form, TControl* parent, std::string name)
    : TButton(form, parent, std::move(name), {.Font = form.Font(), .TabStop = true}) {}

TButton::TButton(TForm& form, TControl* parent, std::string name, const TControlSetup& setup)
    : TControl(form, parent, std::move(name), setup) {
    MakeNative(setup);
}

void TButton::Click() {
    // Pressing from code runs the handler whether or not the button is enabled.
    if (OnClick) {
        OnClick(this);
    }
}

TEdit::TEdit(TForm& form, TControl* parent, std::string name)
    : TEdit(form, parent, std::move(name), {.Font = form.Font(), .TabStop = true}) {}

TEdit::TEdit(TForm& form, TControl* parent, std::string name, const TControlSetup& setup)
    : TControl(form, parent, std::move(name), setup), alignment_(setup.Alignment),
      autoSize_(setup.AutoSize) {
    MakeNative(setup);
}

TGroupBox::TGroupBox(TForm& form, TControl* parent, std::string name)
    : TGroupBox(form, parent, std::move(name), {.Font = form.Font()}) {}

TGroupBox::TGroupBox(TForm& form, TControl* parent, std::string name, const TControlSetup& setup)
    : TControl(form, parent, std::move(name), setup) {
    MakeNative(setup);
}

} // namespace quendal
