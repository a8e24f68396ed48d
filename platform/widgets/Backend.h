#pragma once
// The backend contract: everything a window backend provides, listed once and
// grouped by the file of the backend that defines it.
//
// The window layer is the toolkit-free API of the headers beside this one,
// with the logic every backend shares in their .cpp files, and exactly one
// backend behind it: a folder platform/widgets/<name>/ picked by the CMake
// variable QUENDAL_WINDOW_BACKEND (qt: Qt 6 Widgets; win32: the Win32 API; web:
// the elements of a page, on WebAssembly).
// The build, the tests and the benchmarks all follow that one variable.
//
// A new backend <name> provides:
//   platform/widgets/<name>/CMakeLists.txt  adds the files below to quendal_widgets
//                                           and links the toolkit;
//   the files below, each defining what its heading lists (a member of a
//   shared class says "backend: <file>" where it is declared);
//   tests/support/<name>/WindowDriver.cpp and TestMain.cpp, the window driver
//   (tests/support/WindowDriver.h) through which the window suites (tests/
//   widgets, MainForm, app) drive that backend's real controls; a backend whose
//   windows no test program can reach from inside (a page, web) is driven from
//   outside by a suite of its own instead (tests/web, in real browsers).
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
//   UserFormatSettings()   (each separator by SeparatorFromLocaleValue, the decimal one by
//                           DecimalSeparatorFromLocaleValue)
//
// Text.cpp — the system's text services
//   LowerCase(std::u16string_view)
//
// TimerServices.cpp — the system's clocks
//   CounterNow()
//   SystemTimerServices::RequestPeriod, ReleasePeriod, LocalTimeBefore, WallClockStepMs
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
//                                     system stamps them on the counter's clock (X11's
//                                     and Wayland's time, a page's event.timeStamp),
//                                     or on a coarser one (Windows' message time,
//                                     then through CarriedInputTime)
//
// Where a system cannot do what a member says, the backend does the nearest
// thing that keeps the program's behaviour, and says so where it defines it:
//   RunMessageLoop    a system whose own event loop runs only once the program's
//                     code has returned (a page) leaves the main routine with the
//                     program kept alive instead of returning; QuitMessageLoop then
//                     ends the program from a task of its own, after the handler that
//                     asked for it, and the exit runs what Run does after the loop
//                     (the application object's destruction releases the forms and
//                     shuts the system down).
//   ShowErrorBoxModal a system that cannot wait inside a handler shows the box and
//                     returns at once; the box keeps every other window of the program
//                     from input until it is dismissed and then gives the focus back.
//                     Nothing after the box's call depends on its having closed.
//   TApplication::TApplication
//                     where reading the user's settings would hold back the window's first
//                     frame (a page: the browser's first number format loads its locale
//                     data), they may be filled right after it, so long as every input
//                     event fills them before its handlers run: nothing else reads them.
//   TForm::Show       a window that cannot be minimised (a page) is shown as it is;
//                     WindowState says Minimized while the system hides it.
//   TForm::SetIcon, TApplication::SetDesktopEntry
//                     nothing to do where the window's icon and the program's identity
//                     come from elsewhere (a page's own icon and web app manifest).
//   AddFontFiles      a page has no file system: it fetches the files the program names
//                     (its build places them beside it) before the program starts, and
//                     hands their bytes over by the same paths.
//   TGroupBox         on a page, a polite live region: a change of a label inside it (the
//                     rate) is announced with the group's other texts.
//
// A backend's .cpp files include this header (through its Native.h), so that
// the whole contract is in reach of each of them.
//
// The contract is checked by every build: BackendContract.cpp names each member
// listed above, and platform/widgets/CMakeLists.txt links it with whichever
// backend the build picked, so a backend that lacks one fails to link, and the
// linker names the member. A new backend needs nothing more to be checked; a
// member added to this list is added there too.
//
// A new property of a control (or of the form) follows four rules:
// - Made with it, or set later. What the layout table gives is a field of
//   TControlSetup, which each backend's MakeNative applies while it makes the
//   native peer, so that the peer is complete when made (never changed, moved or
//   made again before it is first shown). What the program changes afterwards
//   gets a setter too (Set<Name>, backend: Controls.cpp, listed above), which
//   gives what the setup field gives.
// - The getter reads the native peer where the peer holds the value exactly as
//   given, as the one copy, which the user or the system may change (Caption,
//   Text, the bounds, Visible, Enabled, Focused): the backend defines it, and it
//   is listed above. Otherwise it reads a copy the shared class keeps, set by the
//   setup and the setter (Alignment, Color, ParentColor, AutoSize, Font): an
//   inline getter no backend defines, as a toolkit gives such a value back in its
//   own encoding (style bits, Qt::Alignment), or not at all.
// - Text is plain on every backend: shown as given, never read as markup. Qt
//   guesses rich text where a text's format is automatic (labels, tooltips): a
//   label is told Qt::PlainText (as TLabel's is), a tooltip, which has no format
//   of its own, gets Qt::convertFromPlainText. Win32 shows text literally but
//   takes an "&" as a mnemonic unless told: SS_NOPREFIX for a static (as TLabel's
//   has), TTS_NOPREFIX for a tooltip. (A push button takes an "&" as a mnemonic
//   on both: its captions are the layout's own.)
// - The tests read it back from the system, not from the layer: a field of the
//   window driver's ControlLook (tests/support/WindowDriver.h), filled by each
//   backend's window driver, so that one window test checks it on every backend.

#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/InputTime.h"
#include "platform/widgets/LocaleSettings.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TimerServices.h"
