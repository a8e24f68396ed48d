// The page's events into the layer: library.js calls these for the window's
// key-downs, the buttons' clicks, the window's activation and the user's
// language changing. Each input event runs its handlers inside a scope that
// makes the event's own time theirs: event.timeStamp is on performance.now()'s
// clock, the counter's.

#include "platform/widgets/Application.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/InputEventScope.h"
#include "platform/widgets/TimerServices.h"
#include "platform/widgets/web/Native.h"

#include <emscripten.h>

namespace quendal::web {

namespace {

// The modifier bits library.js sends; the numbers are its.
constexpr int ShiftBit = 1;
constexpr int AltBit = 2;
constexpr int CtrlBit = 4;

TShiftState ShiftStateOf(int modifiers) {
    TShiftState shift;
    if ((modifiers & ShiftBit) != 0) {
        shift.Include(TShiftFlag::ssShift);
    }
    if ((modifiers & AltBit) != 0) {
        shift.Include(TShiftFlag::ssAlt);
    }
    if ((modifiers & CtrlBit) != 0) {
        shift.Include(TShiftFlag::ssCtrl);
    }
    return shift;
}

// The scope an input event stamped at timeStamp runs its handlers in; the format settings are
// filled first where they are still pending (an event before the window's first frame).
InputEventScope InputScopeOf(double timeStamp) {
    const Tick counter = CounterNow();
    FillPendingFormatSettings();
    return {TickOf(timeStamp), counter};
}

} // namespace

} // namespace quendal::web

extern "C" {

/** @brief A key-down anywhere on the form's page; true when it stops there (the page then
 *  takes no default action for it). */
EMSCRIPTEN_KEEPALIVE int quendal_web_key_down(int formElement, int virtualKey, int modifiers,
                                              double timeStamp) {
    using namespace quendal;
    TForm* form = NativeForm::Find(formElement);
    if (form == nullptr) {
        return 0;
    }
    const InputEventScope scope = web::InputScopeOf(timeStamp);
    bool handled = false;
    GuardedCall(form, [&] {
        handled = form->DispatchKeyDown(static_cast<std::uint16_t>(virtualKey),
                                        web::ShiftStateOf(modifiers));
    });
    return handled ? 1 : 0;
}

/** @brief A button pressed by the user: a click, or Space released on it. */
EMSCRIPTEN_KEEPALIVE void quendal_web_click(int element, double timeStamp) {
    using namespace quendal;
    auto* button = dynamic_cast<TButton*>(NativeControl::Find(element));
    if (button == nullptr) {
        return;
    }
    const InputEventScope scope = web::InputScopeOf(timeStamp);
    GuardedCall(button, [button] { button->Click(); });
}

/** @brief The page got the focus back: its form is the active window again. */
EMSCRIPTEN_KEEPALIVE void quendal_web_activate(int formElement) {
    using namespace quendal;
    if (TForm* form = NativeForm::Find(formElement); form != nullptr && form->Visible()) {
        GuardedCall(form, [form] { form->FocusFirstOnActivation(); });
    }
}

/** @brief The user's preferred language changed. */
EMSCRIPTEN_KEEPALIVE void quendal_web_language_changed() {
    using namespace quendal;
    // The settings read are the old language's: they are filled again, now.
    if (TApplication* application = TApplication::Current()) {
        application->Native().FormatSettingsPending = true;
        web::FillPendingFormatSettings();
    }
}

} // extern "C"
