#pragma once
// The times of the window system's input events, where they are on the
// counter's clock, and the X server's times of a window's key presses, taken
// before any Qt event filter can hold the key back. Private to the backend.

#include "platform/runtime/Tick.h"
#include "platform/widgets/KeyPressTimes.h"

#include <QAbstractNativeEventFilter>
#include <QWindow>
#include <optional>

class QInputEvent;
class QKeyEvent;

namespace quendal::qt {

/** @brief The time an input event carries, if its platform stamps events on the counter's
 *  clock (X11 and Wayland: the local CLOCK_MONOTONIC in ms); none elsewhere, or for time 0. */
[[nodiscard]] std::optional<Tick> StampedTime(const QInputEvent& event);

/** @brief Notes the X server's time of every key press sent to one window. */
class KeyPressRecorder final : public QAbstractNativeEventFilter {
public:
    /** @brief Records nothing until Watch names a window. */
    KeyPressRecorder() = default;
    ~KeyPressRecorder() override;
    KeyPressRecorder(const KeyPressRecorder&) = delete;
    KeyPressRecorder& operator=(const KeyPressRecorder&) = delete;

    /** @brief Records the key presses of this window from now on (on X11 only). */
    void Watch(const QWindow& window);
    /** @brief The time of a key-down being delivered: its own, or the recorded time of its
     *  press when a filter handed on a copy without it. */
    [[nodiscard]] std::optional<Tick> TimeOf(const QKeyEvent& key, Tick counterAtDispatch);

    /** @brief Sees each X event before Qt turns it into a Qt event. */
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    WId window_ = 0;
    bool installed_ = false;
    KeyPressTimes presses_;
};

} // namespace quendal::qt
