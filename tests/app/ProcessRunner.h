#pragma once
// Runs a program as a child process with its arguments (and, on POSIX, a
// changed environment) and collects its exit code and its standard output and
// error streams, line by line.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace quendal::test {

/** @brief How a child process ended and what it printed. */
struct ProcessOutcome {
    bool Exited = false; ///< ended by itself (no crash, no kill after the time limit)
    int ExitCode = -1;
    std::vector<std::string> Lines;      ///< standard output without line ends, empty lines dropped
    std::vector<std::string> ErrorLines; ///< standard error, the same way
};

/** @brief Changes to the child's environment: "NAME=value" sets a variable, "NAME" removes it
 *  (POSIX only; a Windows child gets the test's environment). */
using EnvironmentChanges = std::vector<std::string>;

/** @brief Runs the program with these arguments, killing it after the time limit. */
ProcessOutcome RunProcess(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          std::chrono::seconds limit = std::chrono::seconds(30),
                          const EnvironmentChanges& environment = {});

} // namespace quendal::test
