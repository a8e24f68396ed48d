#include "platform/widgets/Application.h"

#include "platform/runtime/Fpu.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/LocaleSettings.h"

#include <QApplication>
#include <QMessageBox>
#include <array>
#include <cstdlib>
#include <unistd.h>

namespace quendal {

namespace {

TApplication* currentApplication = nullptr;

std::function<void()>& FormLoadFault() {
    static std::function<void()> fault;
    return fault;
}

std::string ExecutablePath() {
    std::array<char, 4096> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length))
                      : std::string();
}

// The user's regional settings change: the separators are read again for the next text.
class LocaleWatcher final : public QObject {
public:
    explicit LocaleWatcher(TApplication& application)
        : QObject(QCoreApplication::instance()), application_(application) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
            application_.UpdateFormatSettings();
        }
        return false;
    }

private:
    TApplication& application_;
};

// Qt keeps references to argc and argv for the life of its application object.
struct QtArguments {
    int argc = 1;
    std::string program;
    std::array<char*, 2> argv{};
};

QtArguments& ProgramArguments(const std::string& path) {
    static QtArguments arguments;
    arguments.program = path.empty() ? std::string("Quendal") : path;
    arguments.argv = {arguments.program.data(), nullptr};
    return arguments;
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

void ShowErrorBoxModal(const ErrorBoxRequest& request) {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Critical, ToQString(request.Caption), ToQString(request.Text),
                    QMessageBox::Ok, request.Owner);
    // Messages quote what the user typed: never interpret them as markup.
    box.setTextFormat(Qt::PlainText);
    if (TApplication* application = TApplication::Current(); application != nullptr) {
        box.setWindowIcon(application->Icon());
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (focus != nullptr) {
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
}

TApplication::TApplication() {
    const std::string executable = ExecutablePath();
    if (QCoreApplication::instance() == nullptr) {
        auto& arguments = ProgramArguments(executable);
        ownedQtApplication_ = std::make_unique<QApplication>(arguments.argc, arguments.argv.data());
    }
    currentApplication = this;
    // Ties the windows to the desktop entry: their Wayland app id, so docks show its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENDAL_APP_ID));
    SetFpuConvention();
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterLayoutFonts();
    title_ = TitleFromExecutablePath(FromUtf8(executable));
    UpdateFormatSettings();
    localeWatcher_ = new LocaleWatcher(*this); // owned by the Qt application object
}

TApplication::~TApplication() {
    if (ownedQtApplication_ && !forms_.empty()) {
        // Only reached at process exit when Run never tore the windows down: Qt's own globals
        // made while they were shown are already gone, so destroying them now would crash.
        // The process is ending and nothing is saved; leave them to the system.
        for (auto& form : forms_) {
            (void)form.release();
        }
        (void)ownedQtApplication_.release();
        currentApplication = nullptr;
        return;
    }
    ReleaseForms();
    delete localeWatcher_.data();
    icon_ = QIcon();
    ownedQtApplication_.reset();
    currentApplication = nullptr;
}

// Not Qt's default window icon: the main window has its own, and decoding the images before
// that window first appears would hold it back. The error boxes take it explicitly.
const QIcon& TApplication::Icon() {
    if (icon_.isNull()) {
        icon_ = LoadIconFiles(QStringLiteral(":/icons/mainicon/quendal-%1.png"), {16, 32, 48, 256});
    }
    return icon_;
}

TApplication* TApplication::Current() {
    return currentApplication;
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
        Exception error(messages::ApplicationError);
        try {
            throw;
        } catch (const Exception& caught) {
            error = caught;
        } catch (const std::exception& caught) {
            error = Exception(FromUtf8(caught.what()));
        } catch (...) {
            error = Exception(std::u16string());
        }
        Present({messages::ApplicationError, ErrorBoxText(error), nullptr});
        ReleaseForms();
        icon_ = QIcon();
        ownedQtApplication_.reset();
    } catch (...) {
        // Nothing more can be reported; the exit code still says what happened.
    }
    std::exit(1);
}

void TApplication::Run() {
    if (mainForm_ != nullptr && !terminated_) {
        switch (ShowStateForCommand(showCommand_)) {
        case TShowState::Maximized:
            mainForm_->showMaximized();
            break;
        case TShowState::Minimized:
            mainForm_->setAttribute(Qt::WA_ShowWithoutActivating);
            mainForm_->showMinimized();
            break;
        case TShowState::Normal:
            mainForm_->show();
            break;
        }
        running_ = true;
        QApplication::exec();
        running_ = false;
    }
    ReleaseForms();
    if (ownedQtApplication_) {
        // Qt is torn down here, not during static destruction, when its own globals may be gone.
        delete localeWatcher_.data();
        icon_ = QIcon();
        ownedQtApplication_.reset();
    }
}

void TApplication::Terminate() {
    terminated_ = true;
    if (running_) {
        QCoreApplication::exit(0);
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
        try {
            throw;
        } catch (const EAbort&) {
            return;
        } catch (const Exception& error) {
            if (OnException) {
                OnException(Sender, error);
            } else {
                ShowException(error);
            }
        } catch (const std::exception& error) {
            const Exception wrapped(FromUtf8(error.what()));
            if (OnException) {
                OnException(Sender, wrapped);
            } else {
                ShowException(wrapped);
            }
        } catch (...) {
            ShowException(Exception(messages::ApplicationError));
        }
    } catch (...) {
        // The display itself failed (memory exhausted): the program goes on without it.
    }
}

void TApplication::ShowException(const Exception& error) {
    Present({title_, ErrorBoxText(error), QApplication::activeWindow()});
}

void TApplication::Present(const ErrorBoxRequest& request) {
    if (presenter_) {
        presenter_(request);
    } else {
        ShowErrorBoxModal(request);
    }
}

void TApplication::SetErrorBoxPresenter(std::function<void(const ErrorBoxRequest&)> presenter) {
    presenter_ = std::move(presenter);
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
        // Registered after Qt's own globals were made, so it runs before they are destroyed.
        std::atexit([] { ApplicationHolder().reset(); });
    }
    return *holder;
}

const TApplicationHandle Application{};

namespace testing {

void SetFormLoadFault(std::function<void()> fault) {
    FormLoadFault() = std::move(fault);
}

void RunFormLoadFault() {
    if (FormLoadFault()) {
        FormLoadFault()();
    }
}

} // namespace testing

} // namespace quendal
