/*
 * Turns a locale change reported to the Qt application object into a fresh read of the format
 * settings; that object must exist before the watcher is made.
 */
#include "platform/widgets/qt/LocaleWatch.h"

#include "platform/widgets/Application.h"

#include <QCoreApplication>
#include <QEvent>

namespace quendal::qt {

namespace {

// The user's regional settings change: the separators are read again for the next text.
class LocaleWatcher final : public QObject {
public:
    explicit LocaleWatcher(TApplication& application)
        : QObject(QCoreApplication::instance()), application_(application) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application object sees events for every object, so without the test of
        // watched, each widget's own LocaleChange would refill the settings again.
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
            application_.UpdateFormatSettings();
        }
        return false;
    }

private:
    TApplication& application_;
};

} // namespace

QObject* WatchLocaleChanges(TApplication& application) {
    return new LocaleWatcher(application);
}

} // namespace quendal::qt
