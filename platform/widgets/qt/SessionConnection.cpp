#include "platform/widgets/qt/SessionConnection.h"

#include <X11/ICE/ICElib.h>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace quendal::qt {

namespace {

// Called by ICE when the manager's end of the connection is gone. Returning, instead of
// ICE's default exit(1), leaves the connection marked broken: ICE reads and writes it no
// more. Qt keeps watching its descriptor and holds the connection until it ends, so neither
// may go: the descriptor is made one that never becomes readable (at its end of file it
// would wake Qt's watch over and over), and the connection is left for Qt to close at exit.
void KeepLostConnectionQuiet(IceConn connection) {
    const int descriptor = IceConnectionNumber(connection);
    if (descriptor < 0) {
        return;
    }
    const int quiet = eventfd(0, EFD_CLOEXEC);
    if (quiet < 0) {
        return;
    }
    (void)dup3(quiet, descriptor, O_CLOEXEC);
    (void)close(quiet);
}

} // namespace

void OutliveTheSessionManager() noexcept {
    (void)IceSetIOErrorHandler(&KeepLostConnectionQuiet);
}

} // namespace quendal::qt
