#pragma once
// The two options the program answers itself, as desktop programs do, before
// Qt starts, so without a display: --help and --version. Every other argument
// is Qt's to read (-platform, -display, -style, ...) or is left alone.

#include <optional>
#include <string>
#include <vector>

namespace quendal::qt {

/** @brief What to print instead of opening the window, for the arguments after the program's
 *  name: the help for --help, the version for --version (the first of them given); nothing
 *  for any other command line. */
[[nodiscard]] std::optional<std::string>
CommandLineAnswer(const std::vector<std::string>& arguments);

/** @brief Prints the answer to the command line on standard output and ends the process with
 *  exit code 0, when there is one; otherwise returns. */
void AnswerCommandLine(const std::vector<std::string>& arguments);

} // namespace quendal::qt
