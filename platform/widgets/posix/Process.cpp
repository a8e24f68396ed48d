/*
 * Reads the process's own entries under /proc/self afresh on each call and keeps nothing between
 * calls.
 */
#include "platform/widgets/posix/Process.h"

#include <array>
#include <fstream>
#include <unistd.h>

namespace quendal::posix {

std::string ExecutablePath() {
    std::array<char, 4096> buffer{};
    // readlink writes no terminating NUL, so the string is built from the length it returns; -1 on
    // failure gives an empty string.
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length))
                      : std::string();
}

std::vector<std::string> ProcessArguments() {
    // The kernel keeps the arguments one after another, each ending with a NUL.
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> arguments;
    std::string argument;
    while (std::getline(file, argument, '\0')) {
        arguments.push_back(argument);
    }
    // Drops the program's name; an unreadable file leaves nothing to erase.
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());
    }
    return arguments;
}

} // namespace quendal::posix
