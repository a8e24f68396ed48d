// The application object on Win32: the hidden application window, the
// message loop with its key routing, and the end of a session.

#include "platform/widgets/Application.h"

#include "platform/runtime/Fpu.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/win32/LocaleWatch.h"
#include "platform/widgets/win32/MessageLoop.h"
#include "platform/widgets/win32/ModulePath.h"
#include "platform/widgets/win32/MultimediaTimer.h"
#include "platform/widgets/win32/Native.h"
#include "platform/widgets/win32/StartupInfo.h"

#include <cstdlib>

namespace quendal {

namespace win32 {

namespace {

TShiftState KeyboardShiftState() {
    TShiftState shift;
    const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    if (held(VK_SHIFT)) {
        shift.Include(TShiftFlag::ssShift);
    }
    if (held(VK_CONTROL)) {
        shift.Include(TShiftFlag::ssCtrl);
    }
    if (held(VK_MENU)) {
        shift.Include(TShiftFlag::ssAlt);
    }
    if (held(VK_LBUTTON)) {
        shift.Include(TShiftFlag::ssLeft);
    }
    if (held(VK_RBUTTON)) {
        shift.Include(TShiftFlag::ssRight);
    }
    if (held(VK_MBUTTON)) {
        shift.Include(TShiftFlag::ssMiddle);
    }
    return shift;
}

// Logging off or shutting down ends the program at once, as a normal end does.
[[noreturn]] void SessionEnding(TApplication& application) {
    application.ReleaseForms();
    std::exit(0);
}

AppWindowEvents EventsFor(TApplication& application) {
    return {[&application] { LocaleSettingsChanged(application); },
            [&application] { SessionEnding(application); },
            [&application] { application.HandleException(nullptr); }};
}

} // namespace

bool RouteKeyDown(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return false;
    }
    TForm* form = FormOfWindow(GetAncestor(message.hwnd, GA_ROOT));
    if (form == nullptr) {
        return false;
    }
    bool handled = false;
    GuardedCall(form, [form, &message, &handled] {
        handled =
            form->DispatchKeyDown(static_cast<std::uint16_t>(message.wParam), KeyboardShiftState());
    });
    return handled;
}

} // namespace win32

void NativeApplicationDeleter::operator()(NativeApplication* native) const noexcept {
    delete native;
}

TApplication::TApplication() : native_(new NativeApplication) {
    SetCurrent(this);
    SetFpuConvention();
    title_ = TitleFromExecutablePath(win32::ExecutablePath());
    native_->Window = std::make_unique<win32::AppWindow>(title_, win32::EventsFor(*this));
    SetStartupShowCommand(win32::StartupShowCommand());
    UpdateFormatSettings();
}

TApplication::~TApplication() {
    ReleaseForms();
    ShutDown();
    SetCurrent(nullptr);
}

// Every key-down meets the form's navigation and key preview before it is translated or
// dispatched, whichever of the form's windows has the focus. The multimedia timer is loaded
// once the window is on the screen and nothing waits, so that the first Start need not.
void TApplication::RunMessageLoop() {
    (void)win32::RunMessageLoop(&win32::RouteKeyDown, &win32::PrepareMultimedia);
}

// Windows ties no window to a desktop entry: the taskbar takes the executable's icon.
void TApplication::SetDesktopEntry(std::string_view /*desktopId*/) {}

void TApplication::QuitMessageLoop() {
    PostQuitMessage(0);
}

void TApplication::ShutDown() {
    native_->Window.reset();
}

TForm* TApplication::ActiveForm() const {
    TForm* active = win32::FormOfWindow(GetActiveWindow());
    for (const auto& form : forms_) {
        if (form.get() == active) {
            return active;
        }
    }
    return nullptr;
}

} // namespace quendal
