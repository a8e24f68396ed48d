#include "platform/widgets/qt/GuardedApplication.h"

#include "platform/widgets/Application.h"

#include <QAbstractEventDispatcher>
#include <QThread>
#include <utility>

namespace quendal::qt {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Every event loop, the error box's too, asks for more events here, between two of them:
    // the place where showing the error nests no loop inside an event's handling.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            [this] { ShowHeldError(); });
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    // Outside an event loop (start-up, shutdown) the error goes to whoever sent the event, as
    // a failed start-up step must end start-up; other threads are Qt's own.
    if (QThread::currentThread() != thread() || QThread::currentThread()->loopLevel() == 0) {
        return QApplication::notify(receiver, event);
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The first error is the one to show; those it caused add nothing.
        if (!held_) {
            held_ = std::current_exception();
        }
        return false;
    }
}

void GuardedApplication::ShowHeldError() noexcept {
    if (!held_) {
        return;
    }
    const std::exception_ptr error = std::exchange(held_, nullptr);
    try {
        std::rethrow_exception(error);
    } catch (...) {
        if (TApplication* application = TApplication::Current(); application != nullptr) {
            application->HandleException(nullptr);
        }
    }
}

} // namespace quendal::qt
