#pragma once
// The Win32 backend's peers of the layer's objects, and the backend's own
// functions that more than one of its files use, each under the file that
// defines it. Private to the backend.

#include "platform/widgets/Backend.h"
#include "platform/widgets/Types.h"
#include "platform/widgets/win32/AppWindow.h"
#include "platform/widgets/win32/Fonts.h"
#include "platform/widgets/win32/WinApi.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quendal {

class TForm;
class TControl;

/** @brief A control's child window, owned by the control. */
class NativeControl {
public:
    /** @brief Takes the child window the control made. */
    explicit NativeControl(HWND window);
    ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    /** @brief Replaces the window (an edit box re-made with another alignment). */
    void Replace(HWND window);

    HWND Window = nullptr;
    /// The procedure of the window's class, behind one of ours (labels, group boxes); null
    /// when the class's own procedure answers alone.
    WNDPROC SystemProcedure = nullptr;
    /// Whether the window may hold the focus: once code has focused it, or, for a window a
    /// click focuses (buttons and edit boxes), once its form has been shown. Until then the
    /// system is not asked: that costs a round trip to it, and forms ask often (the
    /// start-up's OnCreate 35 times).
    bool FocusedByCode = false;
    bool ClickFocuses = false;
    /// The window's control id, by which its form finds the control (0 before it is bound).
    int Id = 0;
};

/** @brief A form's top-level window, owned by the form. The window is made when first
 *  needed (its first control, showing it, a question only it can answer), so that it is made
 *  once with the caption, client size and font set before: resizing a top-level window
 *  costs Wine some fifty round trips to its server. */
class NativeForm {
public:
    /** @brief A form with no window yet. */
    explicit NativeForm(TForm& form);
    ~NativeForm();
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    /** @brief The (hidden until shown) top-level window, made now if it was not yet. */
    HWND Window();
    /** @brief The window, or null while it is not made. */
    [[nodiscard]] HWND MadeWindow() const { return window_; }

    /// What the window takes when it is made; set directly on it afterwards.
    std::u16string Caption;
    std::optional<TSize> ClientSize;
    HFONT Font = nullptr;     ///< shared (see SharedFont)
    HWND LastFocus = nullptr; ///< the control focused when the window was last deactivated
    std::string IconResource; ///< the window icon's resource, applied after the first paint
    bool IconApplied = true;
    bool Shown = false; ///< whether the window has ever been shown: clicks can reach it
    HICON BigIcon = nullptr;
    HICON SmallIcon = nullptr;
    int NextControlId = FirstControlId;
    /// The controls by their windows' ids, from FirstControlId; null where none is now.
    std::vector<TControl*> ControlsById;
    static constexpr int FirstControlId = 100;

private:
    TForm& form_;
    HWND window_ = nullptr;
};

/** @brief The application's hidden window. */
class NativeApplication {
public:
    std::unique_ptr<win32::AppWindow> Window;
};

namespace win32 {

// Form.cpp

/** @brief The form whose top-level window this is, or nullptr for any other window. */
TForm* FormOfWindow(HWND window);

// Controls.cpp

/** @brief The control whose child window this is, on any form, or nullptr. */
TControl* ControlOfWindow(HWND window);

/** @brief The window a control's children are made in: its own, or the form's. */
HWND ContainerWindow(const TForm& form, const TControl* parent);

// Application.cpp

/** @brief Routes a key-down of a form's window (or of a control in it) to the form's dialog
 *  navigation and key preview; true when the key stops there. */
bool RouteKeyDown(const MSG& message);

} // namespace win32

} // namespace quendal
