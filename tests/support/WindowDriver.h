#pragma once
// Drives real windows as a person does, through the backend's own input
// paths (Qt's window system events, Win32 messages), so that one set of window
// tests runs on every backend. Each backend has its own WindowDriver.cpp.

#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Form.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quendal::test {

/** @brief Shows the form normally and waits until its window is active. */
[[nodiscard]] bool ShowActive(TForm& form);

/** @brief Brings the (shown) form's window to the front and waits until it is active. */
[[nodiscard]] bool Activate(TForm& form);

/** @brief One key-down and its key-up through the form's window, as the keyboard sends them. */
void PressKey(TForm& form, std::uint16_t key, TShiftState shift = TShiftState{});

/** @brief Auto-repeated key-downs (the first one not a repeat) and a single key-up at the end. */
void HoldKey(TForm& form, std::uint16_t key, int repeats);

/** @brief Types printable ASCII text through the window into the focused control. */
void TypeText(TForm& form, std::string_view text);

/** @brief A left click (press and release) at a point of the control, its centre by default. */
void Click(TControl& control, int x = -1, int y = -1);

/** @brief Closes the form as its close box or Alt+F4 does. */
void CloseFromWindowManager(TForm& form);

/** @brief Handles every event waiting in the queue. */
void ProcessEvents();

/** @brief Handles events until the condition holds or the time runs out; true when it held. */
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);

/** @brief Runs the action from the event loop as soon as it next runs (inside Run, say). */
void PostToEventLoop(std::function<void()> action);

/** @brief What a test saw of a real error box. */
struct SeenErrorBox {
    bool Shown = false;
    std::u16string Caption;
    std::u16string Text;
    bool ErrorIcon = false;
    bool OkButtonOnly = false;
    bool PlainText = false; ///< the text is shown as typed, never as markup
    bool BlocksOtherWindows = false;
    TForm* Owner = nullptr;
};

/** @brief Arranges that the next error box is read into seen, that a key is then sent to the
 *  form behind it (which must not reach it), and that the box is dismissed with OK. */
void InspectNextErrorBox(SeenErrorBox& seen, TForm& behind);

/** @brief Switches the user's regional settings to a locale ("de_DE", "fi_FI", "en_US") and
 *  tells the running program, as the desktop does when the user changes them. */
void ChangeUserLocale(const char* name);

/** @brief Restores the user's regional settings the test program started with. */
void RestoreUserLocale();

/** @brief A colour as red, green and blue bytes (0xRRGGBB). */
using Rgb = std::uint32_t;

/** @brief How a control is drawn, read back from its native peer, not from the layer. */
struct ControlLook {
    int Left = 0; ///< in the parent's client area
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int FormX = 0; ///< the top-left corner in the form's client area
    int FormY = 0;
    std::u16string Face;
    int PixelHeight = 0;
    bool Bold = false;
    Rgb TextColor = 0; ///< while enabled (disabled text is greyed by the system)
    TAlignment Alignment = TAlignment::taLeftJustify; ///< buttons: taCenter
    bool FillsBackground = false;                     ///< paints its box with BackgroundColor first
    Rgb BackgroundColor = 0;
    bool TakesFocus = false; ///< click or Tab can focus it
    bool PlainText = false;  ///< text never read as markup or mnemonics
    bool WrapsText = false;
    bool DefaultButton = false; ///< Enter anywhere would press it
    bool LengthLimited = false; ///< an edit box that refuses text beyond some length
    bool ReadOnly = false;
    bool Bordered = false;         ///< an edit box's sunken border
    std::u16string AccessibleName; ///< empty unless something replaced the shown text's name
    std::u16string AccessibleDescription;
};

/** @brief The control as the system draws it. */
[[nodiscard]] ControlLook LookOf(const TControl& control);

/** @brief An edit box's selection in UTF-16 units, read from its native peer. */
struct EditSelection {
    int Start = 0;
    int Length = 0;
};

/** @brief The edit box's selection as the system holds it. */
[[nodiscard]] EditSelection SelectionOf(const TEdit& edit);

/** @brief The widths of the images of the form's window icon as the window system holds
 *  them, smallest first; empty while the window has no icon of its own (before its images
 *  are decoded, say). */
[[nodiscard]] std::vector<int> WindowIconSizes(const TForm& form);

/** @brief How a form's window is made, read back from the system. */
struct FormLook {
    std::u16string Face; ///< the window font
    int PixelHeight = 0;
    Rgb BackgroundColor = 0;
    bool Sizeable = false;
    bool SystemMenu = false;
    bool MinimizeButton = false;
    bool MaximizeButton = false;
    bool CloseButton = false;
    bool ScrollBars = false;
};

/** @brief The form as the system made it. */
[[nodiscard]] FormLook LookOf(const TForm& form);

/** @brief The colour the system uses for a TColor (system colours follow the desktop). */
[[nodiscard]] Rgb SystemColor(TColor color);

/** @brief Resizes the form's client area as the user does by dragging its frame. */
void ResizeByUser(TForm& form, int width, int height);

/** @brief The focused control's name, "window" for the form itself, "" for none. */
[[nodiscard]] std::string FocusName(const TForm& form);

} // namespace quendal::test
