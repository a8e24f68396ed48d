// The cost of the main window's content without our layer: the same window,
// manifest, nineteen controls and fonts, each control made in one call with its
// final styles, text, place and size, and shown once complete. The Windows
// start-up benchmark holds the real program to this.
#include "MainForm/MainFormLayout.h"
#include "bench/startup/win32/BaselineWindow.h"

#include <map>
#include <string>
#include <tuple>
#include <windows.h>

namespace {

using quendal::TControlClass;
using quendal::TControlSpec;
using quendal::TFontSpec;

constexpr wchar_t kClassName[] = L"QuendalPlainControls";

// Returns one shared font per height, weight and quality. Colour is not part of the key, so Bold16
// and BoldBlue16 get the same handle. Controls go on using a handle after WM_SETFONT, so it must
// stay valid as long as they exist.
HFONT FontOf(const TFontSpec& spec) {
    static std::map<std::tuple<int, bool, bool>, HFONT> fonts;
    const auto& settings = quendal::Form1Settings();
    const int height = spec.ParentFont ? settings.FontHeight : spec.Height;
    const bool clearType = spec.Quality == quendal::TFontQuality::fqClearTypeNatural;
    // A new key inserts a null handle, which marks the font as not made yet; the reference writes
    // the created one back into the map.
    HFONT& font = fonts[{height, spec.Bold, clearType}];
    if (font == nullptr) {
        // The negative height asks for a character height; a positive one would mean the cell
        // height, which gives smaller letters.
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
        // ES_AUTOHSCROLL lets the text grow past the width of the box; without it, typing stops at
        // the edge.
        return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | (right ? ES_RIGHT : ES_LEFT),
                WS_EX_CLIENTEDGE};
    case TControlClass::GroupBox:
        return {L"BUTTON", BS_GROUPBOX, 0};
    case TControlClass::Label:
        break;
    }
    // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    return {L"STATIC", SS_NOPREFIX | (right ? SS_RIGHT : SS_LEFTNOWORDWRAP), 0};
}

HWND CreatePlainWindow(HINSTANCE instance) {
    quendal::bench::RegisterBaselineClass(instance, kClassName);

    const auto& settings = quendal::Form1Settings();
    // WS_VISIBLE is left out, so the children are created and given fonts before ShowAndRun shows
    // anything.
    constexpr DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame{0, 0, settings.ClientWidth, settings.ClientHeight};
    // Grows the client size to the outer size. The styles must match those given to
    // CreateWindowExW, or the client area comes out wrong.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_APPWINDOW);
    HWND window = CreateWindowExW(WS_EX_APPWINDOW, kClassName, L"Quendal plain controls", style,
                                  CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    std::map<std::string, HWND> made;
    int id = 100;
    for (const TControlSpec& spec : quendal::Form1Controls()) {
        const auto [className, ownStyle, extendedStyle] = ClassAndStyle(spec);
        // Looks the parent up among the controls already made; at() throws if its row comes later.
        HWND parent = spec.Parent == nullptr ? window : made.at(spec.Parent);
        HWND control =
            CreateWindowExW(extendedStyle, className, reinterpret_cast<const wchar_t*>(spec.Text),
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | ownStyle, spec.Left, spec.Top,
                            spec.Width, spec.Height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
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
