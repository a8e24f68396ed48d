#pragma once
// The two options the program answers itself, as desktop programs do, before
// Qt starts, so without a display: --help and --version. Every other argument
// is Qt's to read (-platform, -display, -style, ...) or is left alone.

#include <string>
#include <vector>

namespace quendal::qt {

/** @brief For the arguments after the program's name: prints the help for --help or the
 *  version for --version (the first of them given) on standard output and ends the process
 *  with exit code 0; returns for any other command line. */
void AnswerCommandLine(const std::vector<std::string>& arguments);

} // namespace quendal::qt
