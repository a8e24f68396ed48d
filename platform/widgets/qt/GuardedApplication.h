#pragma once
// The Qt application the layer makes. An error that escapes the handling of
// an event outside the layer's guarded calls (in Qt's own code or a widget's,
// painting a box when memory has run out, say) never unwinds through Qt's
// event loop, nor a nested one: it is held and handed to the application's
// error display once the loop that runs is between events.

#include <QApplication>
#include <exception>

namespace quendal::qt {

/** @brief QApplication with every event of the GUI thread's event loops guarded. */
class GuardedApplication final : public QApplication {
public:
    /** @brief Makes the Qt application from the process's arguments, as QApplication does. */
    GuardedApplication(int& argc, char** argv);

    /** @brief Delivers the event; an error raised meanwhile inside an event loop is held. */
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowHeldError() noexcept;

    std::exception_ptr held_;
};

} // namespace quendal::qt
