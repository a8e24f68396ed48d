// How soon the answer to Calc appears with a very long beat text, in the real
// window under Wine: the program's own work (reading the text, the conversion,
// fitting the message, making the box), input delivery left out. The box's
// showing is caught by a hook on the window's thread, which also reads where
// the box lies and then presses OK.
//
// Two ways in, both timed from the press to the box shown:
//  - click: the text is put into the beat box and Calc is pressed as a click
//    presses it (BM_CLICK through the button's own procedure). Wine's edit
//    control needs seconds per edit for 100,000 characters and longer than a
//    benchmark can wait for 1,000,000, so these lengths are separate.
//  - handler: the Calc handler's work on the text, and its error handed to the
//    application as the button's click does: everything but the edit control.
// A text that is a number shows its rate instead of a box; then the time is
// until the Calc was done.
//
//   quendal_error_box_bench.exe [--runs N] [--lengths 1000,100000,1000000]
//                               [--click-lengths 1000,100000] [--report-only]
//
// Prints a table and one JSON line; exits 1 when an answer takes longer than
// 100 ms (the median of the runs) or a box lies outside the work area, unless
// --report-only is given.

#include "MainForm/MainForm.h"
#include "measure/Stopwatch.h"
#include "measure/Tempo.h"
#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/win32/Native.h"
#include "tests/support/WindowDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double TargetMs = 100.0;

struct Options {
    int runs = 5;
    std::vector<std::size_t> lengths{1'000, 100'000, 1'000'000};
    std::vector<std::size_t> clickLengths{1'000, 100'000};
    bool reportOnly = false;
};

struct Shown {
    bool seen = false;
    Clock::time_point at;
    RECT box{};
    RECT work{};
};

Shown lastShown;

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool IsDialog(HWND window) {
    wchar_t name[16]{};
    return GetClassNameW(window, name, 16) != 0 && std::wcscmp(name, L"#32770") == 0;
}

// Each message a window procedure of the thread has handled: the box has appeared when its
// window reports itself shown.
LRESULT CALLBACK AfterWindowProc(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(message->lParam)->flags & SWP_SHOWWINDOW) != 0 &&
        IsDialog(message->hwnd)) {
        lastShown.at = Clock::now();
        lastShown.seen = true;
        (void)GetWindowRect(message->hwnd, &lastShown.box);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        (void)GetMonitorInfoW(MonitorFromWindow(message->hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
        lastShown.work = monitor.rcWork;
        (void)PostMessageW(message->hwnd, WM_COMMAND, IDOK, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::vector<std::size_t> ParseLengths(const wchar_t* text) {
    std::vector<std::size_t> lengths;
    for (const wchar_t* at = text; *at != L'\0';) {
        wchar_t* end = nullptr;
        lengths.push_back(std::wcstoul(at, &end, 10));
        if (end == at) {
            break;
        }
        at = *end == L',' ? end + 1 : end;
    }
    return lengths;
}

bool ParseOptions(int count, wchar_t** arguments, Options& options) {
    for (int i = 1; i < count; ++i) {
        const std::wstring name = arguments[i];
        if (name == L"--report-only") {
            options.reportOnly = true;
        } else if (name == L"--runs" && i + 1 < count) {
            options.runs = std::max(1, static_cast<int>(std::wcstol(arguments[++i], nullptr, 10)));
        } else if (name == L"--lengths" && i + 1 < count) {
            options.lengths = ParseLengths(arguments[++i]);
        } else if (name == L"--click-lengths" && i + 1 < count) {
            options.clickLengths = ParseLengths(arguments[++i]);
        } else {
            return false;
        }
    }
    return true;
}

struct Row {
    const char* way;
    std::size_t length;
    const char* kind;
    std::vector<double> ms;
    int boxes = 0; ///< Calcs that showed a box; a text that is a number shows its rate instead
    bool inside = true;
};

// One Calc: the time until its box showed, or until it was done when no box showed.
void TimeOneCalc(const std::function<void()>& calc, Row& row) {
    lastShown = Shown{};
    const Clock::time_point pressed = Clock::now();
    calc(); // returns once the box is closed
    Clock::time_point answered = Clock::now();
    if (lastShown.seen) {
        ++row.boxes;
        row.inside = row.inside && Inside(lastShown.box, lastShown.work);
        answered = lastShown.at;
    }
    row.ms.push_back(std::chrono::duration<double, std::milli>(answered - pressed).count());
}

// The Calc handler's work on the text; its error goes where a click's goes.
void HandlerCalc(const std::u16string& text) {
    using namespace quendal;
    try {
        Form1->Label10->SetCaption(CalcRateText(text, ElapsedTime, FormatSettings));
    } catch (...) {
        Application->HandleException(Form1->bCalc);
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool Report(const std::vector<Row>& rows, int runs) {
    bool met = true;
    std::printf("answer to Calc under Wine, %d runs each\n", runs);
    std::printf("%8s %10s %8s %10s %8s %6s %7s\n", "way", "length", "text", "median ms", "max ms",
                "boxes", "inside");
    std::string json = "{\"bench\": \"error-box-windows\", \"runs\": " + std::to_string(runs) +
                       ", \"target_ms\": 100, \"rows\": [";
    for (const Row& row : rows) {
        const double median = Median(row.ms);
        const double worst = *std::max_element(row.ms.begin(), row.ms.end());
        const bool rowMet = row.inside && median <= TargetMs;
        met = met && rowMet;
        std::printf("%8s %10zu %8s %10.1f %8.1f %6d %7s\n", row.way, row.length, row.kind, median,
                    worst, row.boxes,
                    row.boxes == 0 ? "-"
                    : row.inside   ? "yes"
                                   : "NO");
        char entry[256];
        std::snprintf(entry, sizeof entry,
                      "%s{\"way\": \"%s\", \"length\": %zu, \"text\": \"%s\", "
                      "\"median_ms\": %.2f, \"max_ms\": %.2f, \"boxes\": %d, "
                      "\"inside_work_area\": %s, \"met\": %s}",
                      &row == rows.data() ? "" : ", ", row.way, row.length, row.kind, median, worst,
                      row.boxes, row.inside ? "true" : "false", rowMet ? "true" : "false");
        json += entry;
    }
    std::printf("%s], \"met\": %s}\n", json.c_str(), met ? "true" : "false");
    return met;
}

} // namespace

int wmain(int count, wchar_t** arguments) {
    using quendal::Application;
    using quendal::Form1;
    Options options;
    if (!ParseOptions(count, arguments, options)) {
        std::fprintf(stderr, "usage: quendal_error_box_bench [--runs N] [--lengths A,B,...] "
                             "[--click-lengths A,B,...] [--report-only]\n");
        return 2;
    }
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->Show();
    quendal::test::ProcessEvents();
    Form1->bStart->Click(); // the stopped state: the beat box and Calc enabled
    Form1->bStop->Click();
    const HWND calc = Form1->bCalc->Native().Window;
    const HHOOK hook =
        SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterWindowProc, nullptr, GetCurrentThreadId());

    std::vector<Row> rows;
    const std::pair<const char*, char16_t> kinds[] = {{"digits", u'7'}, {"letters", u'x'}};
    for (const std::size_t length : options.clickLengths) {
        for (const auto& [kind, fill] : kinds) {
            Row row{"click", length, kind, {}};
            Form1->Edit1->SetText(std::u16string(length, fill));
            quendal::test::ProcessEvents();
            for (int run = 0; run < options.runs; ++run) {
                TimeOneCalc([calc] { (void)SendMessageW(calc, BM_CLICK, 0, 0); }, row);
            }
            rows.push_back(row);
        }
    }
    Form1->Edit1->SetText(u"");
    for (const std::size_t length : options.lengths) {
        for (const auto& [kind, fill] : kinds) {
            Row row{"handler", length, kind, {}};
            const std::u16string text(length, fill);
            for (int run = 0; run < options.runs; ++run) {
                TimeOneCalc([&text] { HandlerCalc(text); }, row);
            }
            rows.push_back(row);
        }
    }
    (void)UnhookWindowsHookEx(hook);
    const bool met = Report(rows, options.runs);
    std::fflush(stdout);
    Form1->Close();
    return met || options.reportOnly ? 0 : 1;
}
