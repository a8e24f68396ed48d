// quendal-inspect: prints a running Quendal window as JSON Lines, for tests
// that drive the program from outside.
//
//   quendal-inspect [--caption TEXT] [--class NAME] [--pid N] [--wait MS]
//
// The first line describes the window, each further line one control (its
// control id, class, text, state and place). Exit
// code 0 when the window was found, 1 when not (within --wait), 2 for bad
// arguments.

#include "tests/widgets/win32/inspect/Inspect.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <string>
#include <thread>

namespace {

struct Options {
    quendal::inspect::WindowQuery query;
    std::chrono::milliseconds wait{0};
};

bool ParseOptions(int count, wchar_t** arguments, Options& options) {
    for (int i = 1; i < count; ++i) {
        const std::wstring name = arguments[i];
        if (i + 1 >= count) {
            return false;
        }
        const std::wstring value = arguments[++i];
        try {
            if (name == L"--caption") {
                options.query.Caption = value;
            } else if (name == L"--class") {
                options.query.ClassName = value;
            } else if (name == L"--pid") {
                options.query.ProcessId = static_cast<DWORD>(std::stoul(value));
            } else if (name == L"--wait") {
                options.wait = std::chrono::milliseconds(std::stoul(value));
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

HWND WaitForWindow(const Options& options) {
    const auto deadline = std::chrono::steady_clock::now() + options.wait;
    for (;;) {
        if (HWND window = quendal::inspect::FindWindowOf(options.query); window != nullptr) {
            return window;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace

// wmain (linked with -municode): the arguments arrive as UTF-16, and shell32, slow to load
// under Wine, is not needed to split them.
int wmain(int count, wchar_t** arguments) {
    Options options;
    if (!ParseOptions(count, arguments, options)) {
        std::cerr << "usage: quendal-inspect [--caption TEXT] [--class NAME] [--pid N] "
                     "[--wait MS]\n";
        return 2;
    }
    const HWND window = WaitForWindow(options);
    if (window == nullptr) {
        std::cerr << "quendal-inspect: no such window\n";
        return 1;
    }
    // Lines end in "\n" alone, whatever the console's text mode would make of them.
    (void)_setmode(_fileno(stdout), _O_BINARY);
    for (const auto& line : quendal::inspect::Describe(window)) {
        std::cout << line.dump() << '\n';
    }
    std::cout.flush();
    return 0;
}
