#pragma once
// The web backend's peers of the layer's objects: each names the page element
// library.js made for it. Private to the backend.

#include "platform/runtime/Tick.h"
#include "platform/widgets/Backend.h"
#include "platform/widgets/Types.h"
#include "platform/widgets/web/Page.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace quendal {

/** @brief A control's element, removed from the page with the peer. */
class NativeControl {
public:
    /** @brief Makes the control's element of this kind inside the parent element (0: none). */
    NativeControl(TControl& control, web::ElementKind kind, int parentElement);
    ~NativeControl();
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    /** @brief The control the element stands for. */
    [[nodiscard]] TControl& Control() const { return control_; }
    /** @brief The page's number of the element. */
    [[nodiscard]] int Element() const { return element_; }
    /** @brief The control whose element has this number, or nullptr. */
    static TControl* Find(int element);

    TBounds Bounds;     ///< as last set: an element not shown has no layout to read back
    bool Shown = true;  ///< the control's own visible flag
    bool Active = true; ///< the control's own enabled flag

private:
    TControl& control_;
    int element_;
};

/** @brief A form's element: the window's client area on the page. */
class NativeForm {
public:
    /** @brief Makes the form's element, hidden. */
    explicit NativeForm(TForm& form);
    ~NativeForm();
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    /** @brief The form the element stands for. */
    [[nodiscard]] TForm& Form() const { return form_; }
    /** @brief The page's number of the element. */
    [[nodiscard]] int Element() const { return element_; }
    /** @brief The form whose element has this number, or nullptr. */
    static TForm* Find(int element);

    std::u16string Caption;
    TSize Client;
    TShowState State = TShowState::Normal;
    bool Shown = false;

private:
    TForm& form_;
    int element_;
};

/** @brief The page's part of the application: whether the format settings are still to be
 *  filled from the browser's language. */
class NativeApplication {
public:
    bool FormatSettingsPending = false;
};

namespace web {

/** @brief Fills the format settings now if the application still waits to fill them; every
 *  input event the page dispatches to the program calls it first. */
void FillPendingFormatSettings();

/** @brief A reading of the page's millisecond clock as the counter: whole ms, modulo 2^32. */
inline Tick TickOf(double milliseconds) {
    return static_cast<Tick>(static_cast<std::uint64_t>(std::floor(milliseconds)));
}

/** @brief The text's unit count for the page's functions. */
inline int Length(std::u16string_view text) {
    return static_cast<int>(text.size());
}

} // namespace web

} // namespace quendal
