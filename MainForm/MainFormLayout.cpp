/*
 * Keeps the window's settings and controls as compile-time tables and hands them out without
 * copying. A row names its parent by text, and its position is relative to that parent: Label7 at
 * 15, 23 inside GroupBox1 at 258, 52 lies at about 273, 75 in the window. Code that creates
 * controls row by row can only find a parent that has already been made, so GroupBox1 must stay
 * ahead of its labels.
 */
#include "MainForm/MainFormLayout.h"

#include <array>

namespace quendal {

namespace {

using enum TControlClass;
using enum TColor;
using enum TAlignment;

constexpr TFontSpec WindowFont{};
constexpr TFontSpec Regular16{false, 16, false, clWindowText};
constexpr TFontSpec Bold16{false, 16, true, clWindowText};
// This is the only font here that names a quality, so it cannot share a font handle with the other
// bold ones, although its height is the same.
constexpr TFontSpec BoldRed16{false, 16, true, clRed, TFontQuality::fqClearTypeNatural};
constexpr TFontSpec BoldBlue16{false, 16, true, clBlue};

// Parent and Own name the two values of the colour flag, to keep the rows readable. Edit1, for
// example, uses Own with clWindow.
constexpr bool Parent = true; // ParentColor
constexpr bool Own = false;   // an own colour
// Each label row pairs this with a false stop flag. GroupBox1 differs: it has place 5 in the tab
// order but is no stop itself.
constexpr int NoTab = -1;

// The client area is 539 by 179. GroupBox1 reaches furthest right, to 258 + 273 = 531, and the
// buttons lowest, to 136 + 33 = 169. The bare-window baselines repeat this size as their own
// numbers, so a change here must be made there too.
constexpr TFormSpec Settings{u"Quendal", 539, 179, clBtnFace, u"Tahoma", 11, 13, true};

// clang-format off
constexpr std::array<TControlSpec, 19> Controls{{
    // class     name         parent       left top  width h   text                        font        colour             align           auto   tab    stop
    {Label,    "Label1",    nullptr,     118,  17, 113, 20, u"",                         Regular16,  Own,    clBtnFace, taLeftJustify,  false, NoTab, false},
    {Label,    "Label2",    nullptr,     118,  47, 113, 20, u"",                         Regular16,  Own,    clBtnFace, taLeftJustify,  false, NoTab, false},
    {Label,    "Label3",    nullptr,     118,  77, 113, 20, u"",                         Regular16,  Own,    clBtnFace, taRightJustify, false, NoTab, false},
    {Label,    "Label4",    nullptr,      18,  17,  69, 19, u"Start time",               Regular16,  Parent, clBtnFace, taLeftJustify,  true,  NoTab, false},
    {Label,    "Label5",    nullptr,      18,  47,  63, 19, u"End time",                 Regular16,  Parent, clBtnFace, taLeftJustify,  true,  NoTab, false},
    {Label,    "Label6",    nullptr,      18,  77,  95, 19, u"Elapsed time ",            Regular16,  Parent, clBtnFace, taLeftJustify,  true,  NoTab, false},
    {Label,    "Label8",    nullptr,     258,  17,  30, 19, u"Beat",                     Regular16,  Parent, clBtnFace, taLeftJustify,  true,  NoTab, false},
    {Label,    "Label9",    nullptr,     440,  17,  38, 19, u"times",                    Regular16,  Parent, clBtnFace, taLeftJustify,  true,  NoTab, false},
    {Label,    "Label12",   nullptr,     225, 140,  99, 19, u"Input Beat !",             BoldRed16,  Parent, clBtnFace, taLeftJustify,  true,  NoTab, false},
    {Label,    "Label13",   nullptr,      24, 104, 173, 19, u"[ESC]  Start and Stop",    BoldBlue16, Own,    clBtnFace, taLeftJustify,  true,  NoTab, false},
    {Button,   "bStart",    nullptr,      19, 136,  81, 33, u"Start",                    WindowFont, Parent, clBtnFace, taCenter,       false, 0,     true},
    {Button,   "bStop",     nullptr,     106, 136,  73, 33, u"Stop",                     WindowFont, Parent, clBtnFace, taCenter,       false, 1,     true},
    {Button,   "bEnd",      nullptr,     450, 136,  73, 33, u"End",                      WindowFont, Parent, clBtnFace, taCenter,       false, 2,     true},
    {Edit,     "Edit1",     nullptr,     360,  17,  57, 27, u"",                         Regular16,  Own,    clWindow,  taRightJustify, true,  3,     true},
    {Button,   "bCalc",     nullptr,     370, 136,  65, 33, u"Calc",                     WindowFont, Parent, clBtnFace, taCenter,       false, 4,     true},
    {GroupBox, "GroupBox1", nullptr,     258,  52, 273, 59, u"",                         WindowFont, Parent, clBtnFace, taLeftJustify,  false, 5,     false},
    {Label,    "Label7",    "GroupBox1",  15,  23,  66, 19, u"Beat Rate",                Regular16,  Parent, clBtnFace, taLeftJustify,  true,  NoTab, false},
    {Label,    "Label10",   "GroupBox1",  95,  23,  75, 25, u"",                         Bold16,     Parent, clBtnFace, taRightJustify, false, NoTab, false},
    {Label,    "Label11",   "GroupBox1", 180,  23,  84, 19, u"times / Min.",             Regular16,  Parent, clBtnFace, taLeftJustify,  true,  NoTab, false},
}};
// clang-format on

} // namespace

const TFormSpec& Form1Settings() {
    return Settings;
}

// The span refers to a constant with static storage, so it stays valid for the whole run.
std::span<const TControlSpec> Form1Controls() {
    return Controls;
}

} // namespace quendal
