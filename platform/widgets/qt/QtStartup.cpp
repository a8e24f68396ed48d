#include "platform/widgets/qt/QtStartup.h"

#include "platform/runtime/Messages.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/posix/Memory.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <string_view>

namespace quendal::qt {

namespace {

constexpr std::size_t MiB = std::size_t{1} << 20U;

// Measured under the lowest address-space limit the window still opened with, found by
// bisection (docs/testing.md): besides the stacks of Qt's two threads (the X events' reader,
// made with the Qt application, and the D-Bus connection's, made with the first window) the
// whole start-up took 10 MiB, of which the window, its icon and the accessibility bridge 4
// MiB. Twice as much and more leaves room for another desktop's plugins, themes and fonts.
constexpr std::size_t HeapForQt = 24 * MiB;
constexpr std::size_t HeapForWindows = 8 * MiB;

void EnsureMemory(std::size_t threads, std::size_t heap) noexcept {
    if (!posix::CanMapMore(threads * posix::NewThreadStackSize() + heap)) {
        StartupStep([] { FailStartup(Exception(MessageText(MessageId::OutOfMemory))); });
    }
}

std::atomic<bool> qtStarting{false};
QtMessageHandler previousHandler = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    if (qtStarting) {
        StartupStep([] { FailStartup(Exception(MessageText(MessageId::DisplayUnavailable))); });
    }
    // Qt cannot go on and cannot be shut down: its own words, and the way out it leaves.
    ReportWithoutAllocating(MessageTextView(MessageId::ApplicationError),
                            std::u16string_view(reinterpret_cast<const char16_t*>(message.utf16()),
                                                static_cast<std::size_t>(message.size())));
    std::_Exit(1);
}

} // namespace

void EnsureMemoryForQt() noexcept {
    EnsureMemory(2, HeapForQt);
}

void EnsureMemoryForWindows() noexcept {
    EnsureMemory(1, HeapForWindows);
}

void BeginQtStartup() noexcept {
    qtStarting = true;
    if (previousHandler == nullptr) {
        previousHandler = qInstallMessageHandler(&OnQtMessage);
    }
}

void EndQtStartup() noexcept {
    qtStarting = false;
}

bool QtStartingUp() noexcept {
    return qtStarting;
}

} // namespace quendal::qt
