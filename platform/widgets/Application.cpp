// The toolkit-free part of the application object: forms, the error display
// and the start-up show command. The toolkit's start-up, message loop and
// teardown are in the backend's Application.cpp.

#include "platform/widgets/Application.h"

#include "platform/runtime/Fpu.h"
#include "platform/runtime/Messages.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/LocaleSettings.h"

#include <cstdlib>
#include <exception>

namespace quendal {

namespace {

TApplication* currentApplication = nullptr;

// The error being handled, as the error box shows it: foreign exceptions keep their text.
template <class Show> void WithCaughtError(Show&& show) {
    try {
        throw;
    } catch (const EAbort&) {
        // Dropped without a box.
    } catch (const Exception& error) {
        show(error);
    } catch (const std::exception& error) {
        show(Exception(FromUtf8(error.what())));
    } catch (...) {
        show(Exception(MessageText(MessageId::ApplicationError)));
    }
}

} // namespace

TShowState ShowStateForCommand(int showCommand) {
    switch (showCommand) {
    case showcommand::Maximized:
        return TShowState::Maximized;
    case showcommand::MinimizedNoActivate:
        return TShowState::Minimized;
    default:
        return TShowState::Normal;
    }
}

TApplication* TApplication::Current() {
    return currentApplication;
}

void TApplication::SetCurrent(TApplication* application) {
    currentApplication = application;
}

void TApplication::Initialize() {
    // Everything the application needs was prepared when it was created; the convention is
    // re-established in case a library changed it meanwhile.
    SetFpuConvention();
}

void TApplication::Adopt(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    created->AfterConstruction();
    if (mainForm_ == nullptr) {
        mainForm_ = created;
    }
}

void TApplication::FailConstruction() noexcept {
    try {
        Exception error(MessageText(MessageId::ApplicationError));
        WithCaughtError([&error](const Exception& caught) { error = caught; });
        Present({MessageText(MessageId::ApplicationError), ErrorBoxText(error), nullptr, icon_});
        ReleaseForms();
        ShutDown();
    } catch (...) {
        // Nothing more can be reported; the exit code still says what happened.
    }
    std::exit(1);
}

void TApplication::Run() {
    if (mainForm_ != nullptr && !terminated_) {
        ShowMainForm();
        running_ = true;
        RunMessageLoop();
        running_ = false;
    }
    ReleaseForms();
    ShutDown();
}

void TApplication::ShowMainForm() {
    mainForm_->Show(ShowStateForCommand(showCommand_));
}

void TApplication::Terminate() {
    terminated_ = true;
    if (running_) {
        QuitMessageLoop();
    }
}

void TApplication::ReleaseForms() {
    mainForm_ = nullptr;
    while (!forms_.empty()) {
        auto last = std::move(forms_.back());
        forms_.pop_back();
        last.reset();
    }
    terminated_ = false;
}

void TApplication::FormDestroyed(const TForm* form) {
    if (mainForm_ == form) {
        mainForm_ = nullptr;
    }
}

void TApplication::HandleException(TObject* Sender) noexcept {
    if (!std::current_exception()) {
        return;
    }
    try {
        // Whatever the error did to the floating-point unit, the convention holds afterwards.
        ResetFpuState();
        WithCaughtError([this, Sender](const Exception& error) {
            if (OnException) {
                OnException(Sender, error);
            } else {
                ShowException(error);
            }
        });
    } catch (...) {
        // The display itself failed (memory exhausted): the program goes on without it.
    }
}

void TApplication::ShowException(const Exception& error) {
    Present({title_, ErrorBoxText(error), ActiveForm(), icon_});
}

void TApplication::Present(const ErrorBoxRequest& request) {
    if (presenter_) {
        presenter_(request);
    } else {
        ShowErrorBoxModal(request);
    }
}

void TApplication::UpdateFormatSettings() {
    FormatSettings = UserFormatSettings();
}

TApplication* TApplicationHandle::operator->() const {
    return &**this;
}

namespace {

std::unique_ptr<TApplication>& ApplicationHolder() {
    static std::unique_ptr<TApplication> holder;
    return holder;
}

} // namespace

TApplication& TApplicationHandle::operator*() const {
    auto& holder = ApplicationHolder();
    if (!holder) {
        holder = std::make_unique<TApplication>();
        // Registered after the toolkit's own globals were made, so it runs before they are
        // destroyed.
        std::atexit([] { ApplicationHolder().reset(); });
    }
    return *holder;
}

const TApplicationHandle Application{};

} // namespace quendal
