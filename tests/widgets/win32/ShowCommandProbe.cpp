// Exits with the show command this process was started with, for the start-up tests.

#include "platform/widgets/win32/StartupInfo.h"

int main() {
    return quendal::win32::StartupShowCommand();
}
