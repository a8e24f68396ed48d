// The toolkit-free part of the application object: forms, the error display
// with its way out when memory runs out, the one way out of a failed start-up,
// and the start-up show command. The toolkit's start-up, message loop and
// teardown are in the backend's Application.cpp.

#include "platform/widgets/Application.h"

#include "platform/runtime/Fpu.h"
#include "platform/runtime/Messages.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/LocaleSettings.h"

#include <cstdlib>
#include <exception>
#include <new>

namespace quendal {

namespace {

TApplication* currentApplication = nullptr;

// What showing that memory has run out needs beyond what is left: the box, its window, its
// text and the first box's font (Qt's Japanese face maps a 6 MiB file, measured 8 MiB in all).
// Untouched, the reserve is address space only until it is given back.
constexpr std::size_t DisplayReserveBytes = std::size_t{12} << 20U;

// The error being handled, as the error box shows it: foreign exceptions keep their text.
template <class Show> void WithCaughtError(Show&& show) {
    try {
        throw;
    } catch (const EAbort&) {
        // Dropped without a box.
    } catch (const Exception& error) {
        show(error);
    } catch (const std::bad_alloc&) {
        show(Exception(MessageText(MessageId::OutOfMemory)));
    } catch (const std::exception& error) {
        show(Exception(FromUtf8(error.what())));
    } catch (...) {
        show(Exception(MessageText(MessageId::ApplicationError)));
    }
}

// The error being caught as the last-resort box shows it.
Exception CaughtError() {
    Exception error(MessageText(MessageId::ApplicationError));
    WithCaughtError([&error](const Exception& caught) { error = caught; });
    return error;
}

bool CaughtOutOfMemory() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::unique_ptr<TApplication>& ApplicationHolder() {
    static std::unique_ptr<TApplication> holder;
    return holder;
}

// Where even the text of the error cannot be made, what is certain is said.
void ReportOutOfMemory(std::u16string_view caption) noexcept {
    ReportWithoutAllocating(caption, MessageTextView(MessageId::OutOfMemory));
}

} // namespace

void FailStartup() noexcept {
    // Only a whole application object has its reserve: one whose construction failed is gone.
    if (const auto& application = ApplicationHolder(); application) {
        application->GiveBackReserveIfOutOfMemory();
    }
    try {
        FailStartup(CaughtError());
    } catch (...) {
        ReportOutOfMemory(MessageTextView(MessageId::ApplicationError));
    }
    std::_Exit(1);
}

void FailStartup(const Exception& error) noexcept {
    try {
        ShowErrorBoxModal(
            {MessageText(MessageId::ApplicationError), ErrorBoxText(error), nullptr, {}});
    } catch (...) {
        ReportOutOfMemory(MessageTextView(MessageId::ApplicationError));
    }
    // Nothing was shown yet and nothing is saved: the half-made toolkit is left to the system.
    std::_Exit(1);
}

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

std::unique_ptr<char[]> TApplication::ReserveForDisplay() noexcept {
    // Not value-initialised: the pages stay untouched, so the reserve costs no memory in use.
    return std::unique_ptr<char[]>(new (std::nothrow) char[DisplayReserveBytes]);
}

void TApplication::GiveBackReserveIfOutOfMemory() noexcept {
    if (CaughtOutOfMemory()) {
        displayReserve_.reset();
    }
}

void TApplication::FailConstruction() noexcept {
    GiveBackReserveIfOutOfMemory();
    try {
        Present({MessageText(MessageId::ApplicationError), ErrorBoxText(CaughtError()), nullptr,
                 icon_});
        ReleaseForms();
        ShutDown();
    } catch (...) {
        ReportOutOfMemory(MessageTextView(MessageId::ApplicationError));
    }
    std::exit(1);
}

void TApplication::Run() {
    if (mainForm_ != nullptr && !terminated_) {
        try {
            ShowMainForm();
        } catch (...) {
            FailConstruction();
        }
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
    GiveBackReserveIfOutOfMemory();
    try {
        // Whatever the error did to the floating-point unit, the convention holds afterwards.
        ResetFpuState();
        WithCaughtError([this, Sender](const Exception& error) { Display(Sender, error); });
    } catch (const std::bad_alloc&) {
        // The display ran out of memory: the reserve is for saying so instead.
        displayReserve_.reset();
        DisplayOutOfMemory(Sender);
    } catch (...) {
        EndWithErrorUnshown();
    }
    if (!displayReserve_) {
        displayReserve_ = ReserveForDisplay();
    }
}

// A function of its own rather than a try block inside HandleException's handler: clang 14,
// which builds the page, crashes on that nesting with WebAssembly's exceptions.
void TApplication::DisplayOutOfMemory(TObject* Sender) noexcept {
    try {
        Display(Sender, Exception(MessageText(MessageId::OutOfMemory)));
    } catch (...) {
        EndWithErrorUnshown();
    }
}

void TApplication::Display(TObject* Sender, const Exception& error) {
    if (OnException) {
        OnException(Sender, error);
    } else {
        ShowException(error);
    }
}

// The display itself failed (memory exhausted, the box refused): going on would lose the
// error, in a state the program cannot know.
void TApplication::EndWithErrorUnshown() const noexcept {
    try {
        ReportWithoutAllocating(title_, ErrorBoxText(CaughtError()));
    } catch (...) {
        ReportOutOfMemory(title_);
    }
    std::_Exit(1);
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

TApplication& TApplicationHandle::operator*() const {
    auto& holder = ApplicationHolder();
    if (!holder) {
        StartupStep([&holder] { holder = std::make_unique<TApplication>(); });
        // Registered after the toolkit's own globals were made, so it runs before they are
        // destroyed.
        std::atexit([] { ApplicationHolder().reset(); });
    }
    return *holder;
}

const TApplicationHandle Application{};

} // namespace quendal
