#include "platform/widgets/qt/CommandLine.h"

#include <cstdio>
#include <cstdlib>

namespace quendal::qt {

namespace {

// The program's name, version and summary come from the build (project() in CMakeLists.txt).
constexpr const char* VersionText = QUENDAL_PROGRAM_NAME " " QUENDAL_PROGRAM_VERSION "\n";

constexpr const char* HelpText =
    "Usage: " QUENDAL_PROGRAM_COMMAND
    " [--help | --version] [Qt option]...\n" QUENDAL_PROGRAM_SUMMARY
    ": opens one window with a stopwatch.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Qt's own options (-platform, -display, -style, -reverse, ...) are read as\n"
    "every Qt program reads them. The manual: man " QUENDAL_PROGRAM_COMMAND "\n";

// What to print instead of opening the window; null for a command line of Qt's or none.
const char* CommandLineAnswer(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help") {
            return HelpText;
        }
        if (argument == "--version") {
            return VersionText;
        }
    }
    return nullptr;
}

} // namespace

void AnswerCommandLine(const std::vector<std::string>& arguments) {
    if (const char* answer = CommandLineAnswer(arguments)) {
        (void)std::fputs(answer, stdout);
        std::exit(0);
    }
}

} // namespace quendal::qt
