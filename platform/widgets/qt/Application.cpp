// The application object on Qt: the QApplication with what its start-up
// needs made sure of first, its event loop and the order in which Qt is torn
// down.

#include "platform/widgets/Application.h"

#include "platform/runtime/Fpu.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/posix/Process.h"
#include "platform/widgets/qt/CommandLine.h"
#include "platform/widgets/qt/GuardedApplication.h"
#include "platform/widgets/qt/LocaleWatch.h"
#include "platform/widgets/qt/Native.h"
#include "platform/widgets/qt/QtStartup.h"
#include "platform/widgets/qt/SessionConnection.h"

#include <QFontMetrics>
#include <string>
#include <vector>

namespace quendal {

namespace {

// Qt reads its own options (-style, -platform, -display, -reverse, ...) from the process's
// arguments, as in every Qt program; the program itself reads nothing else from its command line.
// Qt keeps references to argc and argv for the life of its application object. Qt's program
// name is the executable's; an unknown path leaves it empty, as it leaves the title.
struct QtArguments {
    int argc = 0;
    std::vector<std::string> texts;
    std::vector<char*> argv;
};

QtArguments& ProgramArguments(const std::string& path) {
    static QtArguments arguments;
    arguments.texts = posix::ProcessArguments();
    arguments.texts.insert(arguments.texts.begin(), path);
    arguments.argv.clear();
    for (std::string& text : arguments.texts) {
        arguments.argv.push_back(text.data());
    }
    arguments.argc = static_cast<int>(arguments.texts.size());
    arguments.argv.push_back(nullptr);
    return arguments;
}

} // namespace

void NativeApplicationDeleter::operator()(NativeApplication* native) const noexcept {
    delete native;
}

TApplication::TApplication() : native_(new NativeApplication) {
    const std::string executable = posix::ExecutablePath();
    if (QCoreApplication::instance() == nullptr) {
        auto& arguments = ProgramArguments(executable);
        qt::AnswerCommandLine({arguments.texts.begin() + 1, arguments.texts.end()});
        qt::BeginQtStartup();
        qt::EnsureMemoryForQt();
        qt::OutliveTheSessionManager();
        native_->ownedQtApplication =
            std::make_unique<qt::GuardedApplication>(arguments.argc, arguments.argv.data());
        qt::EnsureMemoryForWindows();
        qt::EndQtStartup();
    }
    SetCurrent(this);
    SetFpuConvention();
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's font cache is made on first use. Made now, before the exit handler that destroys
    // this object is registered, it outlives the object; Qt's teardown then still finds it to
    // drop the fonts the program added (AddFontFiles).
    (void)QFontMetrics(QApplication::font()).height();
    title_ = TitleFromExecutablePath(FromUtf8(executable));
    UpdateFormatSettings();
    native_->localeWatcher = qt::WatchLocaleChanges(*this);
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

// The windows' Wayland app id; Qt hands it to each window it shows from now on.
void TApplication::SetDesktopEntry(std::string_view desktopId) {
    StartupStep([desktopId] {
        QGuiApplication::setDesktopFileName(
            QString::fromUtf8(desktopId.data(), static_cast<qsizetype>(desktopId.size())));
    });
}

void TApplication::QuitMessageLoop() {
    QCoreApplication::exit(0);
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
