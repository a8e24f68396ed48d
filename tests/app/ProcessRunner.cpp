// The child process and its output files, on POSIX (posix_spawn) and on
// Windows (CreateProcessW). Standard output and error go to temporary files,
// so a child that prints much can never block on a full pipe.

#include "ProcessRunner.h"

#include <fstream>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX declares it nowhere
#endif

namespace quendal::test {

namespace {

// Opened in binary so that both systems read the same bytes, with the carriage return of a Windows
// line end taken off by hand. "a\r\n\r\nb" gives "a" and "b": the middle line is only "\r",
// becomes empty and is dropped. A last line without a line end still counts, and a file that can't
// be opened gives an empty list.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

#ifdef _WIN32

// One argument quoted for CommandLineToArgvW: backslashes before a quote are doubled.
std::wstring Quoted(const std::wstring& text) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they mean. Before a quote
        // they are doubled and one more escapes the quote itself, so \" goes out as three
        // backslashes and a quote; before anything else they stay as they are.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    // Backslashes at the end stand before the closing quote, so they are doubled too: a folder
    // ending in one backslash gets two, or the closing quote would be read as part of the
    // argument.
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

std::filesystem::path TemporaryFile() {
    wchar_t folder[MAX_PATH + 1] = {};
    wchar_t name[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    // With 0 as the number, Windows picks an unused name and creates the file, so a second call
    // can't get the same one.
    GetTempFileNameW(folder, L"qpr", 0, name);
    return name;
}

HANDLE InheritableFile(const std::filesystem::path& path) {
    // The TRUE makes the handle inheritable; without it the child could not write through the
    // handles named in its start-up information.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

ProcessOutcome Spawn(const std::filesystem::path& program,
                     const std::vector<std::string>& arguments, const std::filesystem::path& output,
                     const std::filesystem::path& errors, std::chrono::seconds limit,
                     const EnvironmentChanges& /*environment*/) {
    ProcessOutcome outcome;
    HANDLE file = InheritableFile(output);
    HANDLE errorFile = InheritableFile(errors);
    if (file == INVALID_HANDLE_VALUE || errorFile == INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        CloseHandle(errorFile);
        return outcome;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = file;
    startup.hStdError = errorFile;
    std::wstring commandLine = Quoted(program.wstring());
    for (const std::string& argument : arguments) {
        commandLine += L" " + Quoted(std::filesystem::path(argument).wstring());
    }
    PROCESS_INFORMATION process{};
    // The command line is passed as a writable buffer because CreateProcessW may change it in
    // place. The TRUE after the security attributes lets the child inherit the two file handles.
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &process);
    // The child holds its own copies by now; these are closed whether or not it started.
    CloseHandle(file);
    CloseHandle(errorFile);
    if (!started) {
        return outcome;
    }
    const auto limitMs = static_cast<DWORD>(std::chrono::milliseconds(limit).count());
    if (WaitForSingleObject(process.hProcess, limitMs) == WAIT_OBJECT_0) {
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        outcome.Exited = true;
        outcome.ExitCode = static_cast<int>(code);
    } else {
        TerminateProcess(process.hProcess, 1);
        // TerminateProcess only asks for the end. Waiting for it here means the child has stopped
        // writing before RunProcess reads and removes the files.
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return outcome;
}

#else

std::filesystem::path TemporaryFile() {
    std::string name = (std::filesystem::temp_directory_path() / "quendal-output-XXXXXX").string();
    // mkstemp writes the unique name over the X's in place and creates the file. The descriptor
    // isn't needed, as the child opens the file by its path.
    const int descriptor = mkstemp(name.data());
    if (descriptor >= 0) {
        close(descriptor);
    }
    return name;
}

// The test's environment with the changes made.
std::vector<std::string> ChangedEnvironment(const EnvironmentChanges& changes) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        variables.emplace_back(*variable);
    }
    for (const std::string& change : changes) {
        // For "DISPLAY=:64999" the name is "DISPLAY"; for plain "DISPLAY" find gives npos and the
        // whole text is the name. Comparing with the "=" added keeps a longer name that merely
        // begins the same way.
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(variables, [&name](const std::string& variable) {
            return variable.compare(0, name.size() + 1, name + "=") == 0;
        });
        // Changes apply in order, so a later one wins: "DISPLAY" followed by "DISPLAY=:64999"
        // leaves the variable set.
        if (change.find('=') != std::string::npos) {
            variables.push_back(change);
        }
    }
    return variables;
}

ProcessOutcome Spawn(const std::filesystem::path& program,
                     const std::vector<std::string>& arguments, const std::filesystem::path& output,
                     const std::filesystem::path& errors, std::chrono::seconds limit,
                     const EnvironmentChanges& environment) {
    ProcessOutcome outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These opens take place in the child, so the test's own standard streams stay untouched.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // envp and argv hold bare pointers into variables, programText and texts. Those must stay
    // alive and unchanged until posix_spawn has returned; both arrays end with a null pointer.
    std::vector<std::string> variables = ChangedEnvironment(environment);
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string programText = program.string();
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv{programText.data()};
    for (std::string& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, programText.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself. The outcome then keeps its defaults: not
    // exited, exit code -1.
    if (failed != 0) {
        return outcome;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    pid_t ended = 0;
    // waitpid with WNOHANG gives 0 while the child runs, its id once it has ended and -1 on an
    // error, so after the loop 0 can only mean that the time ran out.
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
        kill(child, SIGKILL);
        // Collects the killed child, which would otherwise stay behind as a zombie, and makes sure
        // it has stopped writing.
        waitpid(child, &status, 0);
        return outcome;
    }
    // A child ended by a signal fails WIFEXITED and so stays marked as not exited.
    if (ended == child && WIFEXITED(status)) {
        outcome.Exited = true;
        outcome.ExitCode = WEXITSTATUS(status);
    }
    return outcome;
}

#endif

} // namespace

ProcessOutcome RunProcess(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments, std::chrono::seconds limit,
                          const EnvironmentChanges& environment) {
    const std::filesystem::path output = TemporaryFile();
    const std::filesystem::path errors = TemporaryFile();
    // Spawn returns only when the child has ended, was killed or never started, so the files are
    // complete when read. Output printed before a kill is still collected.
    ProcessOutcome outcome = Spawn(program, arguments, output, errors, limit, environment);
    outcome.Lines = LinesOf(output);
    outcome.ErrorLines = LinesOf(errors);
    // With an error code, a file that can't be removed doesn't throw and the outcome still reaches
    // the test.
    std::error_code ignored;
    std::filesystem::remove(output, ignored);
    std::filesystem::remove(errors, ignored);
    return outcome;
}

} // namespace quendal::test
