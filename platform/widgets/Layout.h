#pragma once
// Building a form from a declarative layout: one row per control, in
// creation order, scaled when the window font's text height differs from the
// height the layout was made with.

#include "platform/widgets/Form.h"
#include "platform/widgets/Types.h"

#include <span>
#include <vector>

namespace quendal {

/** @brief The kinds of control a layout row can create. */
enum class TControlClass { Label, Button, Edit, GroupBox };

/** @brief A control's font: the window font, or an own one in the layout's face. */
struct TFontSpec {
    bool ParentFont = true;
    int Height = 0; ///< character (em) height in pixels at 96 pixels per inch
    bool Bold = false;
    TColor Color = TColor::clWindowText;
    TFontQuality Quality = TFontQuality::fqDefault;
};

/** @brief One control of a layout. */
struct TControlSpec {
    TControlClass Class;
    const char* Name;
    const char* Parent; ///< nullptr for the form itself
    int Left;
    int Top;
    int Width;
    int Height;
    const char16_t* Text;
    TFontSpec Font;
    bool ParentColor;
    TColor Color;
    TAlignment Alignment;
    bool AutoSize;
    int TabOrder; ///< -1 for none
    bool TabStop;
};

/** @brief The form's own settings. */
struct TFormSpec {
    const char16_t* Caption;
    int ClientWidth;
    int ClientHeight;
    TColor Color;
    const char16_t* FontName; ///< the layout's face: the window font's and every own font's
    int FontHeight;           ///< window font's character height in pixels at 96 pixels per inch
    int DesignTextHeight;     ///< text height of "0" in the window font when the layout was made
    bool KeyPreview;
};

/** @brief value × numerator / denominator rounded to nearest, halves away from zero. */
int MulDiv(int value, int numerator, int denominator);

/** @brief Scales bounds by their edges: the width follows the rounded right edge and the
 *  height the rounded bottom edge. */
TBounds ScaleBounds(const TBounds& bounds, int numerator, int denominator);

/** @brief Scales a character height through its whole point size at 96 pixels per inch. */
int ScaleFontHeight(int pixelHeight, int numerator, int denominator);

/** @brief The window font a layout asks for: its face, at its height scaled from 96 pixels
 *  per inch to the screen's. */
TFont LayoutWindowFont(const TFormSpec& settings);

/** @brief A layout scaled for one window font: the client size and each row's setup. */
struct TScaledLayout {
    TSize Client;
    std::vector<TControlSetup> Controls; ///< one per row, in creation order
};

/** @brief The layout scaled from its design text height to textHeight, the window font's
 *  measured one, with its auto-sized boxes fitted to their text. */
TScaledLayout ScaleLayout(const TFormSpec& settings, std::span<const TControlSpec> controls,
                          const TFont& windowFont, int textHeight);

/** @brief Sizes the form's client area and makes the rows' controls as the layout sets them up. */
void CreateControls(TForm& form, std::span<const TControlSpec> controls,
                    const TScaledLayout& layout);

/** @brief Builds the form's settings and controls from the layout, scaled by the window font's
 *  measured text height. */
void LoadForm(TForm& form, const TFormSpec& settings, std::span<const TControlSpec> controls);

} // namespace quendal
