// The program as a process: exit codes after every way of ending, the
// last-resort box when the window cannot be built, the title taken from the
// executable's file name, and the toolkit's own command-line options.

#include "ProcessRunner.h"
#include "TemporaryFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using quendal::test::ProcessOutcome;
using quendal::test::RunProcess;
using quendal::test::TemporaryFolder;

namespace {

using Lines = std::vector<std::string>;

std::filesystem::path Driver() {
    return QUENDAL_APP_DRIVER;
}

// The whole output, for failure messages.
std::string Shown(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "\n  " + line;
    }
    return text;
}

struct EndCase {
    const char* name;
    const char* scenario;
    const char* periods;
};

constexpr EndCase EndCases[] = {
    {"End button", "end", "periods|0"},
    {"close box", "close-box", "periods|0"},
#ifdef QUENDAL_QT_BACKEND
    // The desktop session's save request and its final request, as Qt hands them on.
    {"session end", "session-end", "periods|0"},
    {"session quit", "quit", "periods|0"},
#endif
    // Closing while measuring runs no Stop: the request is still held at exit.
    {"End while measuring", "end-while-measuring", "periods|1"},
};

TEST(AppProcess, NormalEndsExitWithZero) {
    for (const EndCase& row : EndCases) {
        const ProcessOutcome outcome = RunProcess(Driver(), {row.scenario});
        EXPECT_TRUE(outcome.Exited) << row.name;
        EXPECT_EQ(outcome.ExitCode, 0) << row.name;
        EXPECT_EQ(outcome.Lines, Lines{row.periods}) << row.name; // and no error box
    }
}

struct FailedConstructionCase {
    const char* name;
    const char* scenario;
    const char* shown; ///< what the box's text must hold
};

constexpr FailedConstructionCase FailedConstructionCases[] = {
    {"constructor throws", "construction-fails", "|missing form."},
    {"layout names a missing parent", "layout-fails", "nowhere"},
};

TEST(AppProcess, FailedConstructionShowsTheLastResortBoxAndExitsWithOne) {
    const std::string lastResortBox = "box|アプリケーションエラー|";
    for (const FailedConstructionCase& row : FailedConstructionCases) {
        const ProcessOutcome outcome = RunProcess(Driver(), {row.scenario});
        EXPECT_TRUE(outcome.Exited) << row.name;
        EXPECT_EQ(outcome.ExitCode, 1) << row.name << Shown(outcome.Lines);
        // The loop never ran: the box is the only output.
        ASSERT_EQ(outcome.Lines.size(), 1U) << row.name << Shown(outcome.Lines);
        EXPECT_EQ(outcome.Lines[0].rfind(lastResortBox, 0), 0U) << row.name;
        EXPECT_NE(outcome.Lines[0].find(row.shown), std::string::npos) << row.name;
    }
}

struct TitleCase {
    const char* fileName;
    const char* linkName; ///< started through a link of this name; nullptr: the file itself
    const char* title;
};

// The program file names the title, not the command that started it.
constexpr TitleCase TitleCases[] = {
    {"Quendal", nullptr, "Quendal"},     {"Quendal.exe", nullptr, "Quendal"},
    {"QUENDAL.EXE", nullptr, "Quendal"}, {"my.tool.exe", nullptr, "my"},
#ifndef _WIN32
    {"Quendal", "quendal", "Quendal"},   {"my.tool", "Quendal", "my"},
#endif
};

TEST(AppProcess, TitleFollowsTheExecutableName) {
    // A folder of its own for the copies, removed with them.
    const TemporaryFolder folder("quendal-title-");
    for (const TitleCase& row : TitleCases) {
        const std::filesystem::path copy = folder.Path() / row.fileName;
        if (!std::filesystem::exists(copy)) {
            ASSERT_TRUE(std::filesystem::copy_file(Driver(), copy)) << row.fileName;
        }
        std::filesystem::path command = copy;
        if (row.linkName != nullptr) {
            command = folder.Path() / "bin" / row.linkName;
            std::filesystem::create_directories(command.parent_path());
            std::filesystem::remove(command);
            std::filesystem::create_symlink(std::filesystem::path("..") / row.fileName, command);
        }
        const ProcessOutcome outcome = RunProcess(command, {"title"});
        EXPECT_EQ(outcome.ExitCode, 0) << row.fileName;
        EXPECT_EQ(outcome.Lines, Lines{std::string("title|") + row.title}) << row.fileName;
    }
}

#ifdef QUENDAL_QT_BACKEND
struct QtOptionsCase {
    const char* name;
    Lines arguments; ///< after the scenario
    Lines shown;
};

// Qt takes its options from the process's command line, as in every Qt program.
const QtOptionsCase QtOptionsCases[] = {
    {"none", {}, {"style|fusion", "right-to-left|0"}},
    {"style", {"-style", "Windows"}, {"style|windows", "right-to-left|0"}},
    {"reverse", {"-reverse"}, {"style|fusion", "right-to-left|1"}},
    {"both, among other words",
     {"word", "-reverse", "-style=windows"},
     {"style|windows", "right-to-left|1"}},
};

TEST(AppProcess, QtTakesItsOptionsFromTheCommandLine) {
    for (const QtOptionsCase& row : QtOptionsCases) {
        Lines arguments{"qt-options"};
        arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
        const ProcessOutcome outcome = RunProcess(Driver(), arguments);
        EXPECT_EQ(outcome.ExitCode, 0) << row.name;
        EXPECT_EQ(outcome.Lines, row.shown) << row.name << Shown(outcome.Lines);
    }
}
#endif

} // namespace
