// The backend contract, checked when building: this program names every member Backend.h
// lists, in its order, and is linked with the build's backend alone. A backend that lacks a
// member does not link, and the linker names the member. The program is never run.
//
// A private member is named through the shared code that calls it (said in parentheses),
// which the program brings in with it; so is a constructor or destructor, through an object
// made and destroyed.

#include "platform/widgets/Backend.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quendal {
namespace {

volatile unsigned char sink = 0;

/** @brief Makes the program refer to the function, so that the linker must find it. */
template <class Function> void Require(const Function& function) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&function);
    for (std::size_t index = 0; index < sizeof function; ++index) {
        sink = static_cast<unsigned char>(sink ^ bytes[index]);
    }
}

/** @brief Makes a T and destroys it again. */
template <class T, class... Args> void Make(Args... args) {
    [[maybe_unused]] T object{args...};
}

/** @brief Makes a control from a setup, as the form does. */
template <class T> void MakeControl(TForm& form, const TControlSetup& setup) {
    Make<T, TForm&, TControl*, std::string, const TControlSetup&>(form, nullptr, "", setup);
}

void RequireApplication() {
    Require(&NativeApplicationDeleter::operator());
    Require(&Make<TApplication>); // TApplication, ~TApplication
    Require(&TApplication::ActiveForm);
    Require(&TApplication::SetDesktopEntry);
    Require(&TApplication::Run);       // (RunMessageLoop, ShutDown)
    Require(&TApplication::Terminate); // (QuitMessageLoop)
}

void RequireControls() {
    Require(&NativeControlDeleter::operator());
    Require(static_cast<TSize (*)(const TFont&, std::u16string_view)>(&TextExtent));
    Require(&MakeControl<TLabel>); // ~TControl, (TLabel::MakeNative)
    Require(&TControl::SetBounds);
    Require(&TControl::Left);
    Require(&TControl::Top);
    Require(&TControl::Width);
    Require(&TControl::Height);
    Require(&TControl::SetVisible); // (SetNativeVisible)
    Require(&TControl::Visible);
    Require(&TControl::SetEnabled); // (SetNativeEnabled)
    Require(&TControl::Enabled);
    Require(&TControl::SetFont);
    Require(&TControl::Focused);
    Require(&TControl::SetFocus);
    Require(&TLabel::SetCaption);
    Require(&TLabel::Caption);
    Require(&TLabel::SetAlignment);
    Require(&TLabel::SetColor);
    Require(&TLabel::SetParentColor);
    Require(&MakeControl<TButton>); // (TButton::MakeNative)
    Require(&TButton::SetCaption);
    Require(&TButton::Caption);
    Require(&MakeControl<TEdit>); // (TEdit::MakeNative)
    Require(&TEdit::Text);
    Require(&TEdit::SetText);
    Require(&TEdit::SetAlignment);
    Require(&MakeControl<TGroupBox>); // (TGroupBox::MakeNative)
    Require(&TGroupBox::SetCaption);
    Require(&TGroupBox::Caption);
}

void RequireForm() {
    Require(&NativeFormDeleter::operator());
    Require(&Make<TForm>); // TForm
    Require(&TForm::SetCaption);
    Require(&TForm::Caption);
    Require(&TForm::SetClientSize);
    Require(&TForm::ClientWidth);
    Require(&TForm::ClientHeight);
    Require(&TForm::SetColor);
    Require(&TForm::SetFont);
    Require(&TForm::TextHeight);
    Require(&TForm::FaceAvailable);
    Require(&TForm::ScreenPixelsPerInch);
    Require(&TForm::SetIcon);
    Require(&TForm::FormFocused);
    Require(&TForm::FocusForm);
    Require(&TForm::Show);
    Require(&TForm::Visible);
    Require(&TForm::WindowState);
    Require(&TForm::Close);
}

/** @brief Uses the system's timer services, as the stopwatch does. */
void UseSystemTimer() {
    SystemTimerServices& timer = SystemTimer();
    timer.timeBeginPeriod(1);
    (void)timer.WallClockToleranceMs();
    timer.timeEndPeriod(1);
    (void)timer.GetLocalTime();
}

void RequireSystemServices() {
    Require(&ShowErrorBoxModal); // ErrorBox.cpp
    Require(&ReportWithoutAllocating);
    Require(&AddFontFiles);       // Fonts.cpp
    Require(&UserFormatSettings); // LocaleSettings.cpp
    Require(&LowerCase);          // Text.cpp
    Require(&CounterNow);         // TimerServices.cpp
    // (SystemTimerServices::RequestPeriod, ReleasePeriod, LocalTimeBefore, WallClockStepMs)
    Require(&UseSystemTimer);
}

} // namespace
} // namespace quendal

int main() {
    quendal::RequireApplication();
    quendal::RequireControls();
    quendal::RequireForm();
    quendal::RequireSystemServices();
    return 0;
}
