#pragma once
// Runs a program as a child process with its arguments and collects its exit
// code and its standard output, line by line.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace quendal::test {

/** @brief How a child process ended and what it printed. */
struct ProcessOutcome {
    bool Exited = false; ///< ended by itself (no crash, no kill after the time limit)
    int ExitCode = -1;
    std::vector<std::string> Lines; ///< standard output without line ends, empty lines dropped
};

/** @brief Runs the program with these arguments, killing it after the time limit. */
ProcessOutcome RunProcess(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments,
                          std::chrono::seconds limit = std::chrono::seconds(30));

} // namespace quendal::test
