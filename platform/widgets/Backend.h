#pragma once
// The backend contract: everything a window backend provides, listed once and
// grouped by the file of the backend that defines it.
//
// The window layer is the toolkit-free API of the headers beside this one,
// with the logic every backend shares in their .cpp files, and exactly one
// backend behind it: a folder platform/widgets/<name>/ picked by the CMake
// variable QUENDAL_WINDOW_BACKEND (qt: Qt 6 Widgets; win32: the Win32 API).
// The build, the tests and the benchmarks all follow that one variable.
//
// A new backend <name> provides:
//   platform/widgets/<name>/CMakeLists.txt  adds the files below to quendal_widgets
//                                           and links the toolkit;
//   the files below, each defining what its heading lists (a member of a
//   shared class says "backend: <file>" where it is declared);
//   tests/support/<name>/WindowDriver.cpp and TestMain.cpp, the window driver
//   (tests/support/WindowDriver.h) through which the window suites (tests/
//   widgets, MainForm, app) drive that backend's real controls.
// Everything else in the folder is the backend's own (fonts, key maps, its
// peers' definitions in a Native.h): nothing in the shared layer, MainForm/ or
// app/ includes it; the backend's window driver, tests and benchmarks may.
//
// Application.cpp — the toolkit's application object and its message loop
//   class NativeApplication and NativeApplicationDeleter::operator()
//   TApplication::TApplication, ~TApplication (start-up and shutdown, as Application.h
//                describes them), ActiveForm, SetDesktopEntry, RunMessageLoop,
//                QuitMessageLoop, ShutDown
//
// Controls.cpp — each control's native peer
//   class NativeControl and NativeControlDeleter::operator()
//   TextExtent(const TFont&, std::u16string_view)
//   TControl::~TControl, SetBounds, Left, Top, Width, Height, SetNativeVisible,
//            Visible, SetNativeEnabled, Enabled, SetFont, Focused, SetFocus
//   TLabel::MakeNative, SetCaption, Caption, SetAlignment, SetColor, SetParentColor
//   TButton::MakeNative, SetCaption, Caption   (a press runs Click through GuardedCall)
//   TEdit::MakeNative, Text, SetText, SetAlignment
//   TGroupBox::MakeNative, SetCaption, Caption
//
// ErrorBox.cpp — the system's error box
//   ShowErrorBoxModal(const ErrorBoxRequest&)   (with the request's icon where the system
//                                                shows one of the program's own; where it can
//                                                show no box, on the standard error stream)
//   ReportWithoutAllocating(std::u16string_view, std::u16string_view)
//
// Fonts.cpp — font files the program brings along
//   AddFontFiles(const TFontFiles&)
//
// Form.cpp — the form's top-level window
//   class NativeForm and NativeFormDeleter::operator()
//   TForm::TForm, SetCaption, Caption, SetClientSize, ClientWidth, ClientHeight,
//          SetColor, SetFont, TextHeight, FaceAvailable, ScreenPixelsPerInch, SetIcon,
//          FormFocused, FocusForm, Show, Visible, WindowState, Close
//
// LocaleSettings.cpp — the user's regional settings
//   UserFormatSettings()
//
// Text.cpp — the system's text services
//   LowerCase(std::u16string_view)
//
// TimerServices.cpp — the system's clocks
//   CounterNow()
//   SystemTimerServices::RequestPeriod, ReleasePeriod, LocalTimeBefore
//
// What a backend calls back into the shared layer, from its event handling:
//   GuardedCall (Dispatch.h)          around every handler of the application's it runs
//   TForm::DispatchKeyDown            for every key-down of a form's window, first
//   TForm::FocusFirstOnActivation     when a form's window becomes active
//   TForm::Closed                     whoever closes a form's window
//   TApplication::UpdateFormatSettings when the user's regional settings change
//   TApplication::HandleException     for an error caught outside a GuardedCall
//   StartupStep, FailStartup (Application.h)  around a start-up step of the backend's own, and
//                                     where the toolkit's own start-up fails
//   ReplaceDispatchedInputTime (InputTime.h)  around each input event, where the window
//                                     system stamps them on the counter's clock
//
// A backend's .cpp files include this header (through its Native.h), so that
// the whole contract is in reach of each of them.

#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/InputTime.h"
#include "platform/widgets/LocaleSettings.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TimerServices.h"
