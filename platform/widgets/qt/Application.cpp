// The application object on Qt: the QApplication, its event loop and the
// order in which Qt is torn down.

#include "platform/widgets/Application.h"

#include "platform/runtime/Fpu.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/LocaleWatch.h"
#include "platform/widgets/qt/ModulePath.h"
#include "platform/widgets/qt/Native.h"

#include <array>
#include <string>

namespace quendal {

namespace {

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

void NativeApplicationDeleter::operator()(NativeApplication* native) const noexcept {
    delete native;
}

TApplication::TApplication() : native_(new NativeApplication) {
    const std::string executable = ExecutablePath();
    if (QCoreApplication::instance() == nullptr) {
        auto& arguments = ProgramArguments(executable);
        native_->ownedQtApplication =
            std::make_unique<QApplication>(arguments.argc, arguments.argv.data());
    }
    SetCurrent(this);
    // Ties the windows to the desktop entry: their Wayland app id, so docks show its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENDAL_APP_ID));
    SetFpuConvention();
    QApplication::setQuitOnLastWindowClosed(false);
    RegisterLayoutFonts();
    title_ = TitleFromExecutablePath(FromUtf8(executable));
    UpdateFormatSettings();
    native_->localeWatcher = WatchLocaleChanges(*this);
}

TApplication::~TApplication() {
    if (native_->ownedQtApplication && !forms_.empty()) {
        // Only reached at process exit when Run never tore the windows down: Qt's own globals
        // made while they were shown are already gone, so destroying them now would crash.
        // The process is ending and nothing is saved; leave them to the system.
        for (auto& form : forms_) {
            (void)form.release();
        }
        (void)native_->ownedQtApplication.release();
        SetCurrent(nullptr);
        return;
    }
    ReleaseForms();
    ShutDown();
    SetCurrent(nullptr);
}

void TApplication::RunMessageLoop() {
    QApplication::exec();
}

void TApplication::QuitMessageLoop() {
    QCoreApplication::exit(0);
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents();
}

// Qt is torn down here, not during static destruction, when its own globals may be gone.
void TApplication::ShutDown() {
    delete native_->localeWatcher.data();
    native_->ownedQtApplication.reset();
}

TForm* TApplication::ActiveForm() const {
    const QWidget* active = QApplication::activeWindow();
    for (const auto& form : forms_) {
        if (&form->Native().Widget() == active) {
            return form.get();
        }
    }
    return nullptr;
}

} // namespace quendal
