/*
 * Starts quendal-inspect.exe as a child process against a window owned by this test and checks the
 * JSON it prints and its exit code. InspectedWindow builds the controls, RunInspector runs the
 * child and collects its output, and Lines and ControlWithId turn that text into objects to
 * compare. While the child runs, the test thread keeps dispatching messages for its windows and a
 * second thread drains the pipe. The expected values repeat the ids, texts, styles and positions
 * given in the InspectedWindow constructor, so the two must change together.
 */
#include "platform/widgets/win32/ModulePath.h"
#include "platform/widgets/win32/WideText.h"
#include "tests/widgets/win32/TestWindow.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace quendal::win32 {
namespace {

using nlohmann::json;

// The same text stands in the --caption arguments and in the expected caption below.
constexpr wchar_t Caption[] = L"Quendal inspected";

// The bounds hold left, top, width and height, not two corners: {18, 17, 69, 19} is 69 wide and 19
// high. For a child window the menu argument carries the control id.
HWND MakeChild(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style,
               DWORD extendedStyle, int id, RECT bounds) {
    return CreateWindowExW(extendedStyle, windowClass, text, WS_CHILD | style, bounds.left,
                           bounds.top, bounds.right, bounds.bottom, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

// A window with a control of each kind, in the states a measurement leaves them in.
class InspectedWindow {
public:
    InspectedWindow() {
        (void)SetWindowTextW(window_.Handle(), Caption);
        (void)SetWindowPos(window_.Handle(), nullptr, 0, 0, 400, 240, SWP_NOMOVE | SWP_NOZORDER);
        label_ = MakeChild(window_.Handle(), L"STATIC", L"Beat & Rate", WS_VISIBLE | SS_NOPREFIX, 0,
                           1, {18, 17, 69, 19});
        hidden_ = MakeChild(window_.Handle(), L"STATIC", L"12:00:00.000", SS_RIGHT, 0, 2,
                            {118, 17, 113, 20});
        button_ = MakeChild(window_.Handle(), L"BUTTON", L"Stop", WS_VISIBLE | WS_DISABLED, 0, 3,
                            {106, 136, 73, 33});
        group_ = MakeChild(window_.Handle(), L"BUTTON", L"", WS_VISIBLE | BS_GROUPBOX, 0, 4,
                           {258, 52, 100, 59});
        // A child of the group box, so its position counts from there: in the window it lies at
        // 258 + 15 = 273 and 52 + 23 = 75, which is the rectangle the test expects.
        inner_ = MakeChild(group_, L"STATIC", L"119.99", WS_VISIBLE, 0, 5, {15, 23, 75, 25});
        edit_ = MakeChild(window_.Handle(), L"EDIT", L"", WS_VISIBLE | WS_TABSTOP | ES_RIGHT,
                          WS_EX_CLIENTEDGE, 6, {300, 10, 57, 27});
        // Typed, not set: the edit box holds the text itself.
        (void)SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L"8 拍"));
        (void)SetFocus(edit_);
    }

    [[nodiscard]] HWND Handle() const { return window_.Handle(); }
    /** @brief True when the edit box holds the focus as this thread sees it; without a window
     *  manager Wine may leave the window inactive, and then nothing has the focus. */
    [[nodiscard]] bool EditFocused() const { return GetFocus() == edit_; }

private:
    // Created before the controls, which need it as parent; Windows destroys child windows with
    // their parent, so the handles below need no cleanup of their own.
    testing::TestWindow window_;
    HWND label_ = nullptr;
    HWND hidden_ = nullptr;
    HWND button_ = nullptr;
    HWND group_ = nullptr;
    HWND inner_ = nullptr;
    HWND edit_ = nullptr;
};

// Keeps this executable's directory with its final backslash and appends the inspector's name, so
// both programs must lie in the same directory.
std::wstring InspectorPath() {
    std::wstring path = Wide(ExecutablePath());
    path.resize(path.find_last_of(L'\\') + 1);
    return path + L"quendal-inspect.exe";
}

struct InspectorRun {
    // Stays at this value when the child cannot be started, and so matches none of the codes 0, 1
    // and 2 that the tests expect.
    DWORD exitCode = 0xFFFFFFFF;
    std::string output;
};

// Runs the inspector and answers its questions meanwhile: it asks this thread's windows.
InspectorRun RunInspector(const std::wstring& arguments) {
    // TRUE makes both pipe ends inheritable; the read end is withdrawn again below, so that the
    // child receives the write end alone.
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    InspectorRun run;
    if (CreatePipe(&readEnd, &writeEnd, &inherit, 0) == FALSE) {
        ADD_FAILURE() << "CreatePipe failed";
        return run;
    }
    (void)SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // CreateProcessW may write into the command line, so it needs a modifiable buffer; the quotes
    // keep a path with spaces together as one argument.
    std::wstring commandLine = L"\"" + InspectorPath() + L"\" " + arguments;
    PROCESS_INFORMATION process{};
    // Handle inheritance must be on for the child to use the pipe. This process then closes its
    // own write end at once: while that stayed open, the reader would never see the end of the
    // output and the join would not return.
    const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    (void)CloseHandle(writeEnd);
    if (started == FALSE) {
        ADD_FAILURE() << "CreateProcessW failed: " << GetLastError();
        (void)CloseHandle(readEnd);
        return run;
    }
    // A pipe holds a limited amount, so a child writing more would block if nobody read meanwhile.
    // Until the join, this thread leaves run.output to the reader.
    std::thread reader([&run, readEnd] {
        std::array<char, 4096> chunk{};
        DWORD got = 0;
        while (ReadFile(readEnd, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr) !=
                   FALSE &&
               got > 0) {
            run.output.append(chunk.data(), got);
        }
    });
    // WAIT_OBJECT_0 + 1 means that messages have arrived, so they are dispatched and the wait
    // starts afresh; the process ending gives WAIT_OBJECT_0 and leaves the loop. The 20 seconds
    // count for each wait, not for the whole run.
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 20000, QS_ALLINPUT) ==
           WAIT_OBJECT_0 + 1) {
        testing::PumpPendingMessages();
    }
    // Comes before the read end is closed and the output is returned, since the reader uses both.
    reader.join();
    (void)GetExitCodeProcess(process.hProcess, &run.exitCode);
    (void)CloseHandle(process.hThread);
    (void)CloseHandle(process.hProcess);
    (void)CloseHandle(readEnd);
    return run;
}

// Expects one complete JSON value per line; a line that does not parse, even an empty one, throws
// and fails the test.
std::vector<json> Lines(const std::string& output) {
    std::vector<json> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(json::parse(line));
    }
    return lines;
}

// Lines lacking a kind or an id fall back to values that cannot match. The pointer leads into the
// given vector and is valid only while that stays unchanged; null means no such control.
const json* ControlWithId(const std::vector<json>& lines, int id) {
    for (const json& line : lines) {
        if (line.value("kind", "") == "control" && line.value("id", -1) == id) {
            return &line;
        }
    }
    return nullptr;
}

std::wstring ThisProcessArgument() {
    return L"--pid " + std::to_wstring(GetCurrentProcessId());
}

TEST(Win32Inspect, ReadsTheWindowAndEachControlFromAnotherProcess) {
    const InspectedWindow window;
    const InspectorRun run =
        RunInspector(ThisProcessArgument() + L" --caption \"Quendal inspected\"");
    ASSERT_EQ(run.exitCode, 0U) << run.output;
    const auto lines = Lines(run.output);
    ASSERT_EQ(lines.size(), 8U) << run.output; // the window, its own edit box, six more

    const json& form = lines.front();
    EXPECT_EQ(form["kind"], "window");
    EXPECT_EQ(form["caption"], "Quendal inspected");
    EXPECT_EQ(form["class"], "QuendalTestWindow");
    EXPECT_EQ(form["pid"], GetCurrentProcessId());
    EXPECT_EQ(form["state"], "normal");
    EXPECT_EQ(form["visible"], true);
    // Compared with the live focus, since the desktop decides whether the window is activated.
    EXPECT_EQ(form["focused"], GetFocus() == window.Handle());
    EXPECT_EQ(form["owned"], false);

    struct Expected {
        int id;
        const char* windowClass;
        const char* text;
        bool enabled;
        bool visible;
        bool focused;
        int parent; ///< the id of the control it sits in, 0 for the window
        std::array<int, 4> rect;
    };
    // Class names are expected as the system registered them, "Static" for a control made as
    // "STATIC". Control 2 was made without WS_VISIBLE and control 3 with WS_DISABLED, hence their
    // false entries.
    const Expected expected[] = {
        {1, "Static", "Beat & Rate", true, true, false, 0, {18, 17, 69, 19}},
        {2, "Static", "12:00:00.000", true, false, false, 0, {118, 17, 113, 20}},
        {3, "Button", "Stop", false, true, false, 0, {106, 136, 73, 33}},
        {4, "Button", "", true, true, false, 0, {258, 52, 100, 59}},
        {5, "Static", "119.99", true, true, false, 4, {273, 75, 75, 25}},
        {6, "Edit", "8 拍", true, true, window.EditFocused(), 0, {300, 10, 57, 27}},
    };
    for (const Expected& e : expected) {
        const json* control = ControlWithId(lines, e.id);
        ASSERT_NE(control, nullptr) << e.id;
        EXPECT_EQ((*control)["class"], e.windowClass) << e.id;
        EXPECT_EQ((*control)["text"], e.text) << e.id;
        EXPECT_EQ((*control)["enabled"], e.enabled) << e.id;
        EXPECT_EQ((*control)["visible"], e.visible) << e.id;
        EXPECT_EQ((*control)["focused"], e.focused) << e.id;
        EXPECT_EQ((*control)["parent"], e.parent) << e.id;
        EXPECT_EQ((*control)["rect"], json(e.rect)) << e.id;
    }
}

TEST(Win32Inspect, FindsNoWindowOfAnotherCaptionOrProcess) {
    const InspectedWindow window;
    EXPECT_EQ(RunInspector(ThisProcessArgument() + L" --caption Other").exitCode, 1U);
    // The caption fits here, so the process id alone must rule the window out.
    EXPECT_EQ(RunInspector(L"--pid 1 --caption \"Quendal inspected\"").exitCode, 1U);
    EXPECT_EQ(RunInspector(L"--pid").exitCode, 2U);
}

} // namespace
} // namespace quendal::win32
