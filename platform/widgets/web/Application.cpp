// The application object on the page. The page has its own event loop, which
// runs whenever the program's code has returned: the message loop leaves main
// with the runtime kept alive, and the end of the program is an exit of its
// own from a fresh task, once the handler that asked for it has returned. The
// format settings are filled once the window has been drawn, before any
// handler runs.

#include "platform/widgets/Application.h"

#include "platform/runtime/Fpu.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/web/Native.h"

#include <emscripten.h>

namespace quendal {

namespace {

std::u16string ScriptPath() {
    return web::ReadPageText(
        [](char16_t* buffer, int capacity) { return quendal_page_script_path(buffer, capacity); });
}

// Atexit handlers, the application object's among them, then the page's notice.
void EndProgram() {
    emscripten_force_exit(0);
}

void FillAfterFirstFrame() {
    web::FillPendingFormatSettings();
}

} // namespace

void web::FillPendingFormatSettings() {
    TApplication* application = TApplication::Current();
    if (application != nullptr && application->Native().FormatSettingsPending) {
        application->Native().FormatSettingsPending = false;
        GuardedCall(nullptr, [application] { application->UpdateFormatSettings(); });
    }
}

void NativeApplicationDeleter::operator()(NativeApplication* native) const noexcept {
    delete native;
}

TApplication::TApplication() : native_(new NativeApplication) {
    SetCurrent(this);
    SetFpuConvention();
    // The program's script stands for its executable: Quendal.js gives Quendal.
    title_ = TitleFromExecutablePath(ScriptPath());
    // The browser's first number or date format loads its locale data, some 10 ms, which would
    // hold back the window's first frame. Nothing reads the settings but a handler, and every
    // handler runs from an input event, which fills them first if they are still pending: they
    // are filled right after the window's first frame, before anything can use them.
    native_->FormatSettingsPending = true;
    quendal_page_after_first_frame(&FillAfterFirstFrame);
    quendal_page_listen(1);
}

TApplication::~TApplication() {
    ReleaseForms();
    ShutDown();
    SetCurrent(nullptr);
}

void TApplication::RunMessageLoop() {
    emscripten_exit_with_live_runtime();
}

// The page has no desktop entry; its manifest names the program.
void TApplication::SetDesktopEntry(std::string_view /*desktopId*/) {}

void TApplication::QuitMessageLoop() {
    quendal_page_post_task(&EndProgram);
}

// The page keeps whether it listens: a second ShutDown asks it for nothing new.
void TApplication::ShutDown() {
    quendal_page_listen(0);
}

// The page has one window, active while the page has the focus.
TForm* TApplication::ActiveForm() const {
    for (const auto& form : forms_) {
        if (form->Visible()) {
            return form.get();
        }
    }
    return nullptr;
}

} // namespace quendal
