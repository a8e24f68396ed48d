#pragma once
// Watching the user's regional settings on Qt.

#include <QObject>

namespace quendal {
class TApplication;
} // namespace quendal

namespace quendal::qt {

/** @brief Refills the format settings whenever Qt reports a locale change; the watcher is owned
 *  by the Qt application object. */
QObject* WatchLocaleChanges(TApplication& application);

} // namespace quendal::qt
