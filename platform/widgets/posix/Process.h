#pragma once
// The running process as the Linux kernel reports it (/proc/self): the
// executable's path, which Qt's program name and the application title are
// derived from, and the arguments it was started with, which Qt reads its
// own options from.

#include <string>
#include <vector>

namespace quendal::posix {

/** @brief The executable's full path (/proc/self/exe); empty on failure. */
std::string ExecutablePath();

/** @brief The arguments after the program's name (/proc/self/cmdline); none on failure. */
std::vector<std::string> ProcessArguments();

} // namespace quendal::posix
