#pragma once
// The controls the window is made of. Each holds a native peer, NativeControl,
// that the backend defines (a Qt widget or a Win32 child window); this header
// names no toolkit type. Backend.h lists what a backend provides.

#include "platform/widgets/Types.h"

#include <memory>
#include <string>
#include <string_view>

namespace quendal {

class TForm;
class NativeControl;

/** @brief Destroys a control's peer. Backend: Controls.cpp. */
struct NativeControlDeleter {
    void operator()(NativeControl* native) const noexcept;
};

/** @brief The owning pointer to a control's peer. */
using NativeControlPtr = std::unique_ptr<NativeControl, NativeControlDeleter>;

/** @brief Everything a control is made with, so that its backend creates it complete: its
 *  native peer then never has to be changed, moved or made again before it is first shown.
 *  What does not apply to a kind of control is ignored. */
struct TControlSetup {
    TBounds Bounds{};
    TFont Font;
    std::u16string_view Text{}; ///< caption or edit text
    TAlignment Alignment = TAlignment::taLeftJustify;
    bool AutoSize = false;
    bool ParentColor = true;
    TColor Color = TColor::clBtnFace; ///< a label's own colour (ParentColor false)
    int TabOrder = -1;
    bool TabStop = false;
};

/** @brief The extent of one line of text in a font: its advance and its cell height (ascent
 *  plus descent as the layout's numbers count them). Measured off-screen, so that a control
 *  can be sized before it exists. Backend: Controls.cpp. */
[[nodiscard]] TSize TextExtent(const TFont& font, std::u16string_view text);

/** @brief What every control shares: name, bounds, visibility, enabled state, font, tab order. */
class TControl : public TObject {
public:
    /** @brief Destroys the native peer. Backend: Controls.cpp. */
    ~TControl() override;

    /** @brief The control's name in the layout. */
    [[nodiscard]] const std::string& Name() const { return name_; }
    /** @brief The form the control belongs to. */
    [[nodiscard]] TForm& Form() const { return form_; }
    /** @brief The control it sits in, or nullptr when it sits on the form itself. */
    [[nodiscard]] TControl* Parent() const { return parent_; }

    /** @brief Places the control in its parent's client area. Backend: Controls.cpp. */
    void SetBounds(int left, int top, int width, int height);
    /** @brief Left edge in the parent's client area. Backend: Controls.cpp. */
    [[nodiscard]] int Left() const;
    /** @brief Top edge in the parent's client area. Backend: Controls.cpp. */
    [[nodiscard]] int Top() const;
    /** @brief Width in pixels. Backend: Controls.cpp. */
    [[nodiscard]] int Width() const;
    /** @brief Height in pixels. Backend: Controls.cpp. */
    [[nodiscard]] int Height() const;

    /** @brief Shows or hides the control at once; a focused control hands the focus to its
     *  form first. */
    void SetVisible(bool visible);
    /** @brief The control's own visible flag (true even while its form is hidden). Backend:
     *  Controls.cpp. */
    [[nodiscard]] bool Visible() const;
    /** @brief Enables or disables the control at once; a focused control hands the focus to
     *  its form first, so no other control receives it. */
    void SetEnabled(bool enabled);
    /** @brief The control's enabled flag. Backend: Controls.cpp. */
    [[nodiscard]] bool Enabled() const;

    /** @brief Sets the control's own font. Backend: Controls.cpp. */
    void SetFont(const TFont& font);
    /** @brief The control's font. */
    [[nodiscard]] const TFont& Font() const { return font_; }
    /** @brief The extent of one line of text in the control's font (see the free TextExtent). */
    [[nodiscard]] TSize TextExtent(std::u16string_view text) const {
        return quendal::TextExtent(font_, text);
    }

    /** @brief Position among its siblings in the Tab cycle; -1 for none. */
    void SetTabOrder(int order) { tabOrder_ = order; }
    /** @brief Position among its siblings in the Tab cycle; -1 for none. */
    [[nodiscard]] int TabOrder() const { return tabOrder_; }
    /** @brief Whether Tab may stop on the control. */
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    /** @brief Whether Tab may stop on the control. */
    [[nodiscard]] bool TabStop() const { return tabStop_; }

    /** @brief True when the control and every control it sits in are visible. */
    [[nodiscard]] bool Showing() const;
    /** @brief True when keyboard navigation may move the focus here now. */
    [[nodiscard]] bool CanTakeFocus() const;
    /** @brief True when the control has its form's focus. Backend: Controls.cpp. */
    [[nodiscard]] bool Focused() const;
    /** @brief Gives the control the focus. Backend: Controls.cpp. */
    void SetFocus(TFocusReason reason = TFocusReason::Other);

    /** @brief The control's peer (see NativeControl). */
    [[nodiscard]] NativeControl& Native() const { return *native_; }

protected:
    /** @brief Binds the control to its form and its parent, with the setup's font and tab
     *  settings; the derived control's constructor makes the native peer. */
    TControl(TForm& form, TControl* parent, std::string name, const TControlSetup& setup);
    /** @brief Takes the peer the derived control's constructor made. */
    void Attach(NativeControlPtr native);

private:
    void HandFocusToForm();
    // Backend: Controls.cpp. The native peer's own show and enable calls.
    void SetNativeVisible(bool visible);
    void SetNativeEnabled(bool enabled);

    TForm& form_;
    TControl* parent_;
    std::string name_;
    NativeControlPtr native_;
    TFont font_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
};

/** @brief A one-line text label drawn from the top of its box. */
class TLabel final : public TControl {
public:
    /** @brief An empty, left-aligned label in the form's font. */
    TLabel(TForm& form, TControl* parent, std::string name);
    /** @brief A label made complete from the setup. */
    TLabel(TForm& form, TControl* parent, std::string name, const TControlSetup& setup);

    /** @brief Sets the shown text; it repaints at once. Backend: Controls.cpp. */
    void SetCaption(std::u16string_view caption);
    /** @brief The shown text. Backend: Controls.cpp. */
    [[nodiscard]] std::u16string Caption() const;

    /** @brief Left or right alignment inside the box. Backend: Controls.cpp. */
    void SetAlignment(TAlignment alignment);
    /** @brief The alignment inside the box. */
    [[nodiscard]] TAlignment Alignment() const { return alignment_; }

    /** @brief Whether the box was made to follow the text. */
    [[nodiscard]] bool AutoSize() const { return autoSize_; }

    /** @brief Fills the box with an own colour (ParentColor false). Backend: Controls.cpp. */
    void SetColor(TColor color);
    /** @brief Draws on the parent's colour (ParentColor true). Backend: Controls.cpp. */
    void SetParentColor();
    /** @brief True while the label takes its parent's colour. */
    [[nodiscard]] bool ParentColor() const { return parentColor_; }
    /** @brief The label's own colour (meaningful when ParentColor is false). */
    [[nodiscard]] TColor Color() const { return color_; }

private:
    void MakeNative(const TControlSetup& setup); // backend: Controls.cpp

    TAlignment alignment_;
    TColor color_;
    bool autoSize_;
    bool parentColor_;
};

/** @brief A push button; OnClick runs when it is pressed. It is never a default or cancel
 *  button. */
class TButton final : public TControl {
public:
    /** @brief A button with no text, a Tab stop. */
    TButton(TForm& form, TControl* parent, std::string name);
    /** @brief A button made complete from the setup. */
    TButton(TForm& form, TControl* parent, std::string name, const TControlSetup& setup);

    /** @brief Sets the button's text. Backend: Controls.cpp. */
    void SetCaption(std::u16string_view caption);
    /** @brief The button's text. Backend: Controls.cpp. */
    [[nodiscard]] std::u16string Caption() const;

    /** @brief Presses the button from code: runs OnClick even when disabled or hidden. Errors
     *  raised by the handler propagate to the caller. */
    void Click();

    /** @brief The click handler. */
    TNotifyEvent OnClick;

private:
    void MakeNative(const TControlSetup& setup); // backend: Controls.cpp
};

/** @brief A single-line edit box with a sunken border and no length limit. */
class TEdit final : public TControl {
public:
    /** @brief An empty, left-aligned edit box, a Tab stop. */
    TEdit(TForm& form, TControl* parent, std::string name);
    /** @brief An edit box made complete from the setup. */
    TEdit(TForm& form, TControl* parent, std::string name, const TControlSetup& setup);

    /** @brief The current text, read at once. Backend: Controls.cpp. */
    [[nodiscard]] std::u16string Text() const;
    /** @brief Replaces the text. Backend: Controls.cpp. */
    void SetText(std::u16string_view text);

    /** @brief Left or right alignment of the text. Backend: Controls.cpp. */
    void SetAlignment(TAlignment alignment);
    /** @brief The text alignment. */
    [[nodiscard]] TAlignment Alignment() const { return alignment_; }

    /** @brief Whether the height was made to follow the font. */
    [[nodiscard]] bool AutoSize() const { return autoSize_; }

private:
    void MakeNative(const TControlSetup& setup); // backend: Controls.cpp

    TAlignment alignment_;
    bool autoSize_;
};

/** @brief A frame grouping controls; its children count from its top-left corner. It never
 *  takes the focus. */
class TGroupBox final : public TControl {
public:
    /** @brief A group box with no title. */
    TGroupBox(TForm& form, TControl* parent, std::string name);
    /** @brief A group box made complete from the setup. */
    TGroupBox(TForm& form, TControl* parent, std::string name, const TControlSetup& setup);

    /** @brief Sets the title. Backend: Controls.cpp. */
    void SetCaption(std::u16string_view caption);
    /** @brief The title. Backend: Controls.cpp. */
    [[nodiscard]] std::u16string Caption() const;

private:
    void MakeNative(const TControlSetup& setup); // backend: Controls.cpp
};

} // namespace quendal
