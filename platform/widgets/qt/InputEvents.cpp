#include "platform/widgets/qt/InputEvents.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <xcb/xcb.h>

namespace quendal::qt {

namespace {

bool IsX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Other platforms (offscreen, a VNC server, ...) stamp events with a clock of their own, or
// with none.
bool StampsOnCounterClock() {
    return IsX11() || QGuiApplication::platformName() == QLatin1String("wayland");
}

} // namespace

std::optional<Tick> StampedTime(const QInputEvent& event) {
    // 0 is what an event made by a program carries, not a time.
    if (!StampsOnCounterClock() || event.timestamp() == 0) {
        return std::nullopt;
    }
    return static_cast<Tick>(event.timestamp()); // the X and Wayland times are 32-bit ms
}

KeyPressRecorder::~KeyPressRecorder() {
    if (installed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

void KeyPressRecorder::Watch(const QWindow& window) {
    if (!IsX11()) {
        return;
    }
    window_ = window.winId();
    if (!installed_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        installed_ = true;
    }
}

std::optional<Tick> KeyPressRecorder::TimeOf(const QKeyEvent& key, Tick counterAtDispatch) {
    const std::optional<Tick> recorded = presses_.Take(key.nativeScanCode(), counterAtDispatch);
    const std::optional<Tick> own = StampedTime(key);
    return own ? own : recorded;
}

bool KeyPressRecorder::nativeEventFilter(const QByteArray& eventType, void* message,
                                         qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by a client (SendEvent): its time is the sender's word.
    if (event->response_type != XCB_KEY_PRESS) {
        return false;
    }
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (press->event == window_) {
        presses_.Record(press->detail, press->time);
    }
    return false; // Qt goes on to handle the key
}

} // namespace quendal::qt
