// The program under faults, as a process. On Linux: no display (each way it
// is missing), --help and --version with and without one. On both systems:
// memory running out in a handler and in the error display; on Qt also in an
// event outside any handler and inside the error box's own loop; on Windows,
// memory running out at every allocation of start-up and of a Calc press.
// Each case asserts the exit code and the message, and that the process ended
// by itself: a signal, or a hang that the runner's time limit ends, leaves it
// not exited.

#include "ProcessRunner.h"
#include "TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using quendal::test::EnvironmentChanges;
using quendal::test::ProcessOutcome;
using quendal::test::RunProcess;
using quendal::test::TemporaryFolder;

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

std::string Shown(const ProcessOutcome& outcome) {
    std::string text = "\n  exit code " + std::to_string(outcome.ExitCode) +
                       (outcome.Exited ? "" : " (did not end by itself)");
    for (const std::string& line : outcome.Lines) {
        text += "\n  out: " + line;
    }
    for (const std::string& line : outcome.ErrorLines) {
        text += "\n  err: " + line;
    }
    return text;
}

bool Holds(const Lines& lines, const std::string& wanted) {
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

// What no way out may print: the C++ runtime's last words, or the message of a success.
bool TerminateOrSuccess(const Lines& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("terminate called") != std::string::npos ||
               line.find("Success") != std::string::npos;
    });
}

// The error box's caption: the title, from the driver's file name.
const std::string DriverTitle = "quendal_app_driver";
const std::string OutOfMemory = "メモリが不足しています.";

struct MemoryCase {
    const char* name;
    const char* scenario;
    int exitCode;
    Lines shown;          ///< standard output: the boxes, then the timer's periods
    std::string reported; ///< a line of standard error, or empty for none asked
};

// The last resort, once the error display has failed: on Windows the system's box (the
// driver prints it), elsewhere the standard error stream.
MemoryCase LastResort(const char* name, const char* scenario, const std::string& message) {
#ifdef _WIN32
    return {name, scenario, 1, {"box|" + DriverTitle + "|" + message}, {}};
#else
    return {name, scenario, 1, {}, DriverTitle + ": " + message};
#endif
}

const MemoryCase MemoryCases[] = {
    {"in a handler",
     "handler-out-of-memory",
     0,
     {"box|" + DriverTitle + "|" + OutOfMemory, "periods|0"},
     {}},
    {"in the error box, once",
     "box-out-of-memory-once",
     0,
     {"box|" + DriverTitle + "|" + OutOfMemory, "periods|0"},
     {}},
    LastResort("in the error box, for good", "box-out-of-memory", OutOfMemory),
    LastResort("the error box refused", "box-fails", "no box."),
#ifdef QUENDAL_QT_BACKEND
    {"in an event outside any handler",
     "event-out-of-memory",
     0,
     {"box|" + DriverTitle + "|" + OutOfMemory, "periods|0"},
     {}},
    {"inside the error box's own loop",
     "box-loop-out-of-memory",
     0,
     {"box|" + DriverTitle + "|'x' は浮動小数点数ではありません.",
      "box|" + DriverTitle + "|" + OutOfMemory, "periods|0"},
     {}},
#endif
};

TEST(Faults, MemoryRunningOutIsShownOrEndsTheProgramWithExitCodeOne) {
    for (const MemoryCase& row : MemoryCases) {
        const ProcessOutcome outcome = RunProcess(QUENDAL_APP_DRIVER, {row.scenario});
        ASSERT_TRUE(outcome.Exited) << row.name << Shown(outcome);
        EXPECT_EQ(outcome.ExitCode, row.exitCode) << row.name << Shown(outcome);
        EXPECT_EQ(outcome.Lines, row.shown) << row.name << Shown(outcome);
        if (!row.reported.empty()) {
            EXPECT_TRUE(Holds(outcome.ErrorLines, row.reported)) << row.name << Shown(outcome);
        }
        EXPECT_FALSE(TerminateOrSuccess(outcome.ErrorLines)) << row.name << Shown(outcome);
    }
}

#ifdef QUENDAL_QT_BACKEND

// Every way of reaching a display, taken away; each case then gives one that does not work.
EnvironmentChanges WithoutDisplay(EnvironmentChanges changes) {
    changes.insert(changes.begin(), {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                     "XDG_SESSION_TYPE", "QT_QPA_PLATFORMTHEME"});
    return changes;
}

TEST(Faults, WithoutADisplayStartUpEndsWithAMessageAndExitCodeOne) {
    // A private runtime folder, as a Wayland session has.
    const TemporaryFolder runtime("quendal-runtime-");
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    const std::string runtimeDir = "XDG_RUNTIME_DIR=" + runtime.Path().string();
    struct Case {
        const char* name;
        EnvironmentChanges environment;
    };
    const Case cases[] = {
        {"no DISPLAY", WithoutDisplay({})},
        // :64999 has neither a socket nor a TCP port (6000 + 64999 is beyond the last).
        {"DISPLAY naming no server", WithoutDisplay({"DISPLAY=:64999"})},
        {"a Wayland session without a compositor",
         WithoutDisplay(
             {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=quendal-no-compositor", runtimeDir})},
        {"Qt's Wayland platform without a compositor",
         WithoutDisplay(
             {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=quendal-no-compositor", runtimeDir})},
        {"no such platform plugin", WithoutDisplay({"QT_QPA_PLATFORM=quendal-no-such-plugin"})},
    };
    for (const Case& row : cases) {
        const ProcessOutcome outcome = RunProcess(QUENDAL_PROGRAM, {}, 20s, row.environment);
        ASSERT_TRUE(outcome.Exited) << row.name << Shown(outcome);
        EXPECT_EQ(outcome.ExitCode, 1) << row.name << Shown(outcome);
        EXPECT_TRUE(outcome.Lines.empty()) << row.name << Shown(outcome);
        ASSERT_FALSE(outcome.ErrorLines.empty()) << row.name << Shown(outcome);
        EXPECT_EQ(outcome.ErrorLines.back(),
                  "アプリケーションエラー: ディスプレイに接続できません.")
            << row.name << Shown(outcome);
        EXPECT_FALSE(TerminateOrSuccess(outcome.ErrorLines)) << row.name << Shown(outcome);
    }
}

TEST(Faults, HelpAndVersionAreAnsweredWithOrWithoutADisplay) {
    const Lines version{std::string("Quendal ") + QUENDAL_VERSION};
    struct Case {
        const char* name;
        Lines arguments;
        EnvironmentChanges environment;
        bool help;
    };
    // With a display the window would open and stay: the answer must come instead.
    const EnvironmentChanges display{"QT_QPA_PLATFORM=offscreen"};
    const Case cases[] = {
        {"--help without a display", {"--help"}, WithoutDisplay({}), true},
        {"--version without a display", {"--version"}, WithoutDisplay({}), false},
        {"--help with a display", {"--help"}, display, true},
        {"--version with a display", {"--version"}, display, false},
        {"among Qt's options", {"-style", "windows", "--version", "--help"}, display, false},
    };
    for (const Case& row : cases) {
        const ProcessOutcome outcome =
            RunProcess(QUENDAL_PROGRAM, row.arguments, 20s, row.environment);
        ASSERT_TRUE(outcome.Exited) << row.name << Shown(outcome);
        EXPECT_EQ(outcome.ExitCode, 0) << row.name << Shown(outcome);
        EXPECT_TRUE(outcome.ErrorLines.empty()) << row.name << Shown(outcome);
        if (!row.help) {
            EXPECT_EQ(outcome.Lines, version) << row.name << Shown(outcome);
            continue;
        }
        ASSERT_FALSE(outcome.Lines.empty()) << row.name;
        EXPECT_EQ(outcome.Lines.front().rfind("Usage: quendal ", 0), 0U) << row.name;
        for (const char* option : {"  --help ", "  --version "}) {
            EXPECT_TRUE(std::any_of(
                outcome.Lines.begin(), outcome.Lines.end(),
                [option](const std::string& line) { return line.rfind(option, 0) == 0; }))
                << row.name << ": no line for " << option << Shown(outcome);
        }
    }
}

#endif

#ifdef _WIN32

// The probe's counts: the allocations of start-up and of one Calc press.
struct Counts {
    int start = 0;
    int calc = 0;
};

Counts CountAllocations() {
    const ProcessOutcome outcome = RunProcess(QUENDAL_MEMORY_PROBE, {"count"});
    Counts counts;
    for (const std::string& line : outcome.Lines) {
        if (line.rfind("start|", 0) == 0) {
            counts.start = std::stoi(line.substr(6));
        } else if (line.rfind("calc|", 0) == 0) {
            counts.calc = std::stoi(line.substr(5));
        }
    }
    return counts;
}

// What running out of memory at one allocation may lead to, and nothing else: start-up ends
// with the last-resort box (or its message without a box) and exit code 1, or the error box
// says that memory ran out (or shows the error that was on its way) and the program goes on.
::testing::AssertionResult EndedCleanly(const ProcessOutcome& outcome, const char* step) {
    const auto fail = [&outcome, step](const char* why) {
        return ::testing::AssertionFailure() << step << ": " << why << Shown(outcome);
    };
    if (!outcome.Exited) {
        return fail("did not end by itself");
    }
    if (TerminateOrSuccess(outcome.ErrorLines)) {
        return fail("ended in std::terminate");
    }
    const bool lastResort = Holds(outcome.Lines, "box|アプリケーションエラー|" + OutOfMemory) ||
                            Holds(outcome.ErrorLines, "アプリケーションエラー: " + OutOfMemory);
    const bool shown =
        Holds(outcome.Lines, "box|quendal_memory_probe|" + OutOfMemory) ||
        Holds(outcome.Lines, "box|quendal_memory_probe|'x' は浮動小数点数ではありません.");
    if (outcome.ExitCode == 1 && lastResort) {
        return ::testing::AssertionSuccess();
    }
    if (outcome.ExitCode == 0) {
        return shown ? ::testing::AssertionSuccess() : fail("the program went on, showing no box");
    }
    return fail("an exit code other than 0, or 1 with the last-resort message");
}

// The allocations tried: all of a Calc press's and start-up's first twenty (the application
// object, its window, the font files), then every fourth, which meets each kind of step
// start-up takes (building the form, showing it) in a third of the time. With
// QUENDAL_EVERY_ALLOCATION set, every one.
bool Tried(int at, const char* step) {
    static const bool every = std::getenv("QUENDAL_EVERY_ALLOCATION") != nullptr;
    return every || std::string(step) == "calc" || at <= 20 || at % 4 == 0;
}

TEST(Faults, MemoryRunningOutAtAnAllocationOfStartUpOrCalcEndsCleanly) {
    const Counts counts = CountAllocations();
    ASSERT_GT(counts.start, 0) << "the probe counted no allocation at start-up";
    ASSERT_GT(counts.calc, 0) << "the probe counted no allocation in Calc";
    for (const auto& [step, count] : {std::pair{"start", counts.start}, {"calc", counts.calc}}) {
        for (int at = 1; at <= count; ++at) {
            if (!Tried(at, step)) {
                continue;
            }
            const ProcessOutcome outcome =
                RunProcess(QUENDAL_MEMORY_PROBE, {step, std::to_string(at)}, 20s);
            EXPECT_TRUE(EndedCleanly(outcome, step)) << "allocation " << at << " of " << count;
        }
    }
}

#endif

} // namespace
