#pragma once
// The form: a top-level window holding controls, with key preview, dialog
// navigation and the focus rules the handlers rely on. Its native window is a
// peer, NativeForm, that the backend defines; this header names no toolkit
// type. Backend.h lists what a backend provides.

#include "platform/widgets/Controls.h"
#include "platform/widgets/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace quendal {

class NativeForm;

/** @brief Destroys a form's peer. Backend: Form.cpp. */
struct NativeFormDeleter {
    void operator()(NativeForm* native) const noexcept;
};

/** @brief How a form is first shown. */
enum class TShowState { Normal, Maximized, Minimized };

/** @brief A top-level, sizeable window with a system menu, minimise, maximise and close. */
class TForm : public TObject {
public:
    /** @brief An empty, hidden form; the system chooses where it first appears. Backend:
     *  Form.cpp. */
    TForm();
    ~TForm() override;

    /** @brief Sets the title-bar text. Backend: Form.cpp. */
    void SetCaption(std::u16string_view caption);
    /** @brief The title-bar text. Backend: Form.cpp. */
    [[nodiscard]] std::u16string Caption() const;

    /** @brief Sets the client area's size. Backend: Form.cpp. */
    void SetClientSize(int width, int height);
    /** @brief Width of the client area. Backend: Form.cpp. */
    [[nodiscard]] int ClientWidth() const;
    /** @brief Height of the client area. Backend: Form.cpp. */
    [[nodiscard]] int ClientHeight() const;

    /** @brief Fills the client area with the colour. Backend: Form.cpp. */
    void SetColor(TColor color);
    /** @brief The client area's colour. */
    [[nodiscard]] TColor Color() const { return color_; }

    /** @brief Sets the window font, which controls without a font of their own use. Backend:
     *  Form.cpp. */
    void SetFont(const TFont& font);
    /** @brief The window font. */
    [[nodiscard]] const TFont& Font() const { return font_; }
    /** @brief The height of the text "0" in the window font, as the system measures it.
     *  Backend: Form.cpp. */
    [[nodiscard]] int TextHeight() const;
    /** @brief True when the system draws a font's face itself rather than a stand-in.
     *  Backend: Form.cpp. */
    [[nodiscard]] static bool FaceAvailable(std::u16string_view face);
    /** @brief The screen's pixels per inch. Backend: Form.cpp. */
    [[nodiscard]] static int ScreenPixelsPerInch();

    /** @brief Sets the window's own icon (title bar and taskbar) from the application's
     *  resources; its images are decoded after the window's first paint, so that they never
     *  delay it. Backend: Form.cpp. */
    void SetIcon(std::string_view resourceName);

    /** @brief Creates a control on this form, or inside a control of it, made complete from
     *  the setup when one is given; the form owns it. */
    template <class T, class... Setup>
    T& CreateControl(std::string name, TControl* parent = nullptr,
                     const Setup&... setup) requires std::is_base_of_v<TControl, T> &&
        (sizeof...(Setup) <= 1) {
        auto control = std::make_unique<T>(*this, parent, std::move(name), setup...);
        T& created = *control;
        controls_.push_back(std::move(control));
        return created;
    }
    /** @brief Every control in creation order. */
    [[nodiscard]] std::vector<TControl*> Controls() const;
    /** @brief The control of that name, or nullptr. */
    [[nodiscard]] TControl* FindControl(std::string_view name) const;
    /** @brief The control of that name and class; throws when the layout lacks it. */
    template <class T> [[nodiscard]] T& Control(const char* name) const {
        auto* control = dynamic_cast<T*>(FindControl(name));
        if (control == nullptr) {
            ThrowMissingControl(name);
        }
        return *control;
    }

    /** @brief The controls in Tab order (siblings by TabOrder, containers in place). */
    [[nodiscard]] std::vector<TControl*> TabCycle() const;
    /** @brief The focused control, or nullptr when the form itself or nothing has the focus. */
    [[nodiscard]] TControl* ActiveControl() const;
    /** @brief True when the form itself, not one of its controls, has the focus. Backend:
     *  Form.cpp. */
    [[nodiscard]] bool FormFocused() const;
    /** @brief Gives the focus to the form itself, so that no control has it. Backend: Form.cpp. */
    void FocusForm();
    /** @brief Moves the focus to the next (or previous) control that can take it. */
    void SelectNext(bool forward);

    /** @brief Handles a key-down before it reaches the focused control: dialog navigation
     *  first, then key preview. Returns true when the key stops here. The backend calls it
     *  once for every key-down of the window, before the control sees it. */
    bool DispatchKeyDown(std::uint16_t key, TShiftState shift);
    /** @brief Gives the first control that can take the focus the focus, unless an enabled,
     *  visible control has it; the backend calls it when the window becomes active. */
    void FocusFirstOnActivation();

    /** @brief Shows the form in the given state, activating it unless minimised. Backend:
     *  Form.cpp. */
    void Show(TShowState state = TShowState::Normal);
    /** @brief True while the form is shown (also when minimised). Backend: Form.cpp. */
    [[nodiscard]] bool Visible() const;
    /** @brief The state the form is shown in. Backend: Form.cpp. */
    [[nodiscard]] TShowState WindowState() const;

    /** @brief Runs OnCreate once; the creator calls it after the form is fully built. */
    void AfterConstruction();
    /** @brief Closes the form; closing the main form ends the application. Backend: Form.cpp. */
    void Close();
    /** @brief What a close does, whoever asked for it (Close, the close box, the system menu):
     *  the form is hidden and, as the main form, ends the application. The backend calls it. */
    void Closed();

    /** @brief The form's peer (see NativeForm). */
    [[nodiscard]] NativeForm& Native() const { return *native_; }

    /** @brief When true, every key-down reaches OnKeyDown before the focused control. */
    bool KeyPreview = false;
    /** @brief Runs once after the form and its controls are built, before it is shown. */
    TNotifyEvent OnCreate;
    /** @brief The form's key-down handler (see KeyPreview). */
    TKeyEvent OnKeyDown;

private:
    [[noreturn]] static void ThrowMissingControl(const char* name);
    bool HandleDialogKey(std::uint16_t key, TShiftState shift);
    bool PreviewKey(std::uint16_t key, TShiftState shift);
    void Step(const TControl* from, bool forward);

    std::unique_ptr<NativeForm, NativeFormDeleter> native_;
    std::vector<std::unique_ptr<TControl>> controls_;
    TFont font_;
    TColor color_ = TColor::clBtnFace;
    bool created_ = false;
};

} // namespace quendal
