// The cost of the main window's content without our layer: the same window,
// resources (manifest, icons), nineteen controls and fonts, each control made in
// one call with its final styles, text, place and size, in the state the form's
// OnCreate leaves it, and shown once complete; its icon is set after the first
// paint, as the program sets its own. The Windows start-up benchmark holds the
// real program to this.
#include "MainForm/MainFormLayout.h"
#include "bench/startup/win32/BaselineWindow.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <windows.h>

namespace {

using quendal::TControlClass;
using quendal::TControlSpec;
using quendal::TFontSpec;

constexpr wchar_t kClassName[] = L"QuendalPlainControls";
// Values from WM_APP up are left to applications, so this one cannot clash with a system message.
constexpr UINT kApplyIconMessage = WM_APP + 1;

// The controls as the form's OnCreate leaves them: these hidden, those disabled.
const std::set<std::string> kHidden{"Label1", "Label2", "Label3", "Label12"};
// Both sets repeat by hand what FormCreate does, so a change there has to be made here too for the
// two windows to start in the same state.
const std::set<std::string> kDisabled{"bStop", "bCalc", "Edit1"};

// Controls with equal height, weight and quality share one font handle, which the static map keeps
// until the process ends.
HFONT FontOf(const TFontSpec& spec) {
    static std::map<std::tuple<int, bool, bool>, HFONT> fonts;
    const auto& settings = quendal::Form1Settings();
    // ParentFont replaces only the height; weight and quality still come from the control's own
    // spec.
    const int height = spec.ParentFont ? settings.FontHeight : spec.Height;
    const bool clearType = spec.Quality == quendal::TFontQuality::fqClearTypeNatural;
    // Indexing inserts a null handle for a new key, and the reference lets the created font be
    // stored in place. If creation fails, the null stays and the next call tries again.
    HFONT& font = fonts[{height, spec.Bold, clearType}];
    if (font == nullptr) {
        // CreateFontW reads a negative height as character height and a positive one as cell
        // height, so a layout height of 11 asks for characters 11 units high.
        font = CreateFontW(-height, 0, 0, 0, spec.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           clearType ? CLEARTYPE_NATURAL_QUALITY : DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE,
                           reinterpret_cast<const wchar_t*>(settings.FontName));
    }
    return font;
}

std::tuple<const wchar_t*, DWORD, DWORD> ClassAndStyle(const TControlSpec& spec) {
    const bool right = spec.Alignment == quendal::TAlignment::taRightJustify;
    switch (spec.Class) {
    case TControlClass::Button:
        return {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0};
    case TControlClass::Edit:
        return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | (right ? ES_RIGHT : ES_LEFT),
                WS_EX_CLIENTEDGE};
    case TControlClass::GroupBox:
        return {L"BUTTON", BS_GROUPBOX, 0};
    case TControlClass::Label:
        break;
    }
    // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter. Labels leave
    // the switch to get here.
    return {L"STATIC", SS_NOPREFIX | (right ? SS_RIGHT : SS_LEFTNOWORDWRAP), 0};
}

void SetWindowIcon(HWND window) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    // The arguments are system metric indices, not pixels; GetSystemMetrics turns them into the
    // icon size.
    const auto load = [module](int width, int height) {
        return LoadImageW(module, QUENDAL_WINDOW_ICON_RESOURCE, IMAGE_ICON, GetSystemMetrics(width),
                          GetSystemMetrics(height), LR_DEFAULTCOLOR);
    };
    SendMessageW(window, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(load(SM_CXICON, SM_CYICON)));
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(load(SM_CXSMICON, SM_CYSMICON)));
}

// The first WM_PAINT only posts a message, so the icon is loaded after that paint has returned.
// WM_PAINT still goes on to the default procedure, which validates the window; otherwise it would
// keep coming.
LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    static bool iconPending = true;
    if (message == WM_PAINT && iconPending) {
        iconPending = false;
        PostMessageW(window, kApplyIconMessage, 0, 0);
    } else if (message == kApplyIconMessage) {
        SetWindowIcon(window);
        return 0;
    }
    return quendal::bench::BaselineWindowProc(window, message, wParam, lParam);
}

// These bits go into the creation call, so no control needs a later show or enable call: Label1
// gets neither bit, bStop gets both.
DWORD InitialState(const TControlSpec& spec) {
    return (kHidden.count(spec.Name) != 0 ? 0 : WS_VISIBLE) |
           (kDisabled.count(spec.Name) != 0 ? WS_DISABLED : 0);
}

HWND CreatePlainWindow(HINSTANCE instance) {
    quendal::bench::RegisterBaselineClass(instance, kClassName, PlainWindowProc);

    const auto& settings = quendal::Form1Settings();
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame{0, 0, settings.ClientWidth, settings.ClientHeight};
    // Grows the client size to the outer size CreateWindowExW expects; both calls must use the
    // same styles, or the client area comes out wrong.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_APPWINDOW);
    HWND window = CreateWindowExW(WS_EX_APPWINDOW, kClassName, L"Quendal plain controls", style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    std::map<std::string, HWND> made;
    int id = 100;
    for (const TControlSpec& spec : quendal::Form1Controls()) {
        const auto [className, ownStyle, extendedStyle] = ClassAndStyle(spec);
        // A parent must come before its children in the layout, since at() throws for a name not
        // made yet.
        HWND parent = spec.Parent == nullptr ? window : made.at(spec.Parent);
        HWND control =
            CreateWindowExW(extendedStyle, className, reinterpret_cast<const wchar_t*>(spec.Text),
                            WS_CHILD | InitialState(spec) | WS_CLIPSIBLINGS | ownStyle, spec.Left,
                            spec.Top, spec.Width, spec.Height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
        // FALSE asks for no redraw, as the top-level window is still hidden until ShowAndRun.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(spec.Font)), FALSE);
        made[spec.Name] = control;
    }
    return window;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    return quendal::bench::ShowAndRun(CreatePlainWindow(instance), showCommand);
}
