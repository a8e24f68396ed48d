/*
 * Asks the kernel for the running program's path; readlink writes no terminator, so the returned
 * length bounds the string.
 */
#include "platform/widgets/qt/ModulePath.h"

#include <array>
#include <unistd.h>

namespace quendal {

std::string ExecutablePath() {
    std::array<char, 4096> buffer{};
    const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return length > 0 ? std::string(buffer.data(), static_cast<std::size_t>(length))
                      : std::string();
}

} // namespace quendal
