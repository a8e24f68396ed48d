/*
 * Turns a table of control rows into live controls on a form. LoadForm sets the window font first,
 * because the scale is the ratio of that font's measured text height to the layout's design
 * height. ScaleLayout then works out each row's font and final bounds without needing the form,
 * and CreateControls sizes the client area and makes the controls. Rows and scaled setups are
 * matched by index, and a row's parent must already have been created.
 */
#include "platform/widgets/Layout.h"

#include "platform/runtime/Messages.h"
#include "platform/runtime/SysUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace quendal {

namespace {

constexpr int DesignPixelsPerInch = 96;
constexpr int PointsPerInch = 72;
// A sunken edit border takes four pixels above and four below the text cell.
constexpr int EditBorderHeight = 8;

struct Scale {
    int numerator;
    int denominator;
    [[nodiscard]] bool Identity() const { return numerator == denominator; }
};

TControl* ParentOf(const TForm& form, const TControlSpec& spec) {
    if (spec.Parent == nullptr) {
        return nullptr;
    }
    // A parent comes before its children; a layout that names no earlier control is broken,
    // like a stored form that lacks a part.
    TControl* parent = form.FindControl(spec.Parent);
    if (parent == nullptr) {
        throw Exception(
            FormatMessage(MessageText(MessageId::ResourceNotFound), FromUtf8(spec.Parent)));
    }
    return parent;
}

// The window font already has its real size, so only an own font is scaled here. The colour comes
// from the row either way, even with ParentFont set.
TFont ControlFont(const TFont& windowFont, const TFormSpec& settings, const TFontSpec& spec,
                  Scale scale) {
    TFont font = windowFont;
    if (!spec.ParentFont) {
        font.Name = settings.FontName;
        font.Height = ScaleFontHeight(spec.Height, scale.numerator, scale.denominator);
        font.Bold = spec.Bold;
        font.Quality = spec.Quality;
    }
    font.Color = spec.Color;
    return font;
}

TControl& Create(TForm& form, const TControlSpec& spec, const TControlSetup& setup) {
    TControl* parent = ParentOf(form, spec);
    switch (spec.Class) {
    case TControlClass::Button:
        return form.CreateControl<TButton>(spec.Name, parent, setup);
    case TControlClass::Edit:
        return form.CreateControl<TEdit>(spec.Name, parent, setup);
    case TControlClass::GroupBox:
        return form.CreateControl<TGroupBox>(spec.Name, parent, setup);
    // Labels leave the switch for the last return, so the function has a result on every path.
    case TControlClass::Label:
        break;
    }
    return form.CreateControl<TLabel>(spec.Name, parent, setup);
}

// An auto-sized control's box for its text, measured before the control exists so that it
// is made at its final size.
TBounds AutoSizedBounds(const TControlSpec& spec, const TControlSetup& setup, bool refit) {
    TBounds bounds = setup.Bounds;
    if (!spec.AutoSize) {
        return bounds;
    }
    if (spec.Class == TControlClass::Label) {
        const TSize text = TextExtent(setup.Font, setup.Text);
        // On a refit a label may shrink as well as grow.
        if (refit) {
            bounds.Width = text.Width;
            bounds.Height = text.Height;
        } else {
            // The layout's boxes come from another renderer's advances, which can be a few
            // pixels narrower than ours: keep the box unless the text would be clipped.
            bounds.Width = std::max(bounds.Width, text.Width);
        }
    } else if (spec.Class == TControlClass::Edit && refit) {
        // The height is measured on a digit, not on the edit's own text, so an empty box still
        // gets a full line: a cell of 13 gives 21. The width stays as scaled.
        bounds.Height = TextExtent(setup.Font, u"0").Height + EditBorderHeight;
    }
    return bounds;
}

TControlSetup ScaledSetup(const TFont& windowFont, const TFormSpec& settings,
                          const TControlSpec& spec, Scale scale, bool refit) {
    TControlSetup setup{
        .Bounds = ScaleBounds({spec.Left, spec.Top, spec.Width, spec.Height}, scale.numerator,
                              scale.denominator),
        .Font = ControlFont(windowFont, settings, spec.Font, scale),
        .Text = spec.Text == nullptr ? std::u16string_view() : spec.Text,
        .Alignment = spec.Alignment,
        .AutoSize = spec.AutoSize,
        .ParentColor = spec.ParentColor,
        .Color = spec.Color,
        .TabOrder = spec.TabOrder,
        .TabStop = spec.TabStop,
    };
    // Measuring needs the finished font and text, so the bounds are corrected last.
    setup.Bounds = AutoSizedBounds(spec, setup, refit);
    return setup;
}

} // namespace

int MulDiv(int value, int numerator, int denominator) {
    // The product is taken in 64 bits because two ints can overflow 32. Half the denominator then
    // pushes the result away from zero: 5 × 1 / 2 gives (5 + 1) / 2 = 3, and -5 gives -3. The
    // denominator must be positive.
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded =
        product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(rounded);
}

// Controls that share an edge still share it after scaling, as the same number is rounded for
// both. At 3/2, left 3 and width 5 give edges 5 and 12, so width 7, where scaling the width alone
// would give 8.
TBounds ScaleBounds(const TBounds& bounds, int numerator, int denominator) {
    const int left = MulDiv(bounds.Left, numerator, denominator);
    const int top = MulDiv(bounds.Top, numerator, denominator);
    const int right = MulDiv(bounds.Left + bounds.Width, numerator, denominator);
    const int bottom = MulDiv(bounds.Top + bounds.Height, numerator, denominator);
    return {left, top, right - left, bottom - top};
}

int ScaleFontHeight(int pixelHeight, int numerator, int denominator) {
    // An unscaled height must skip the trip through points, which can change it: 10 pixels become
    // 8 points and come back as 11.
    if (numerator == denominator) {
        return pixelHeight;
    }
    // At 16/13, 11 pixels become 8 points, then 10, then 13 pixels; direct scaling would give 14.
    const int points = MulDiv(pixelHeight, PointsPerInch, DesignPixelsPerInch);
    const int scaledPoints = MulDiv(points, numerator, denominator);
    return MulDiv(scaledPoints, DesignPixelsPerInch, PointsPerInch);
}

TFont LayoutWindowFont(const TFormSpec& settings) {
    TFont font;
    font.Name = settings.FontName;
    font.Height = MulDiv(settings.FontHeight, TForm::ScreenPixelsPerInch(), DesignPixelsPerInch);
    return font;
}

TScaledLayout ScaleLayout(const TFormSpec& settings, std::span<const TControlSpec> controls,
                          const TFont& windowFont, int textHeight) {
    const Scale scale{textHeight, settings.DesignTextHeight};
    // The layout's boxes were measured in its own face; text in any other face (or size)
    // needs its auto-sized boxes fitted again.
    const bool refit = !scale.Identity() || !TForm::FaceAvailable(settings.FontName);
    const TBounds client = ScaleBounds({0, 0, settings.ClientWidth, settings.ClientHeight},
                                       scale.numerator, scale.denominator);
    TScaledLayout layout{{client.Width, client.Height}, {}};
    layout.Controls.reserve(controls.size());
    for (const TControlSpec& spec : controls) {
        layout.Controls.push_back(ScaledSetup(windowFont, settings, spec, scale, refit));
    }
    return layout;
}

void CreateControls(TForm& form, std::span<const TControlSpec> controls,
                    const TScaledLayout& layout) {
    form.SetClientSize(layout.Client.Width, layout.Client.Height);
    for (std::size_t row = 0; row < controls.size(); ++row) {
        // Checked access: a layout scaled from fewer rows throws instead of reading past its end.
        Create(form, controls[row], layout.Controls.at(row));
    }
}

void LoadForm(TForm& form, const TFormSpec& settings, std::span<const TControlSpec> controls) {
    form.SetCaption(settings.Caption);
    form.SetColor(settings.Color);
    form.SetFont(LayoutWindowFont(settings));
    form.KeyPreview = settings.KeyPreview;
    // Font and text height are read back only after SetFont, since they must describe the layout's
    // window font.
    CreateControls(form, controls, ScaleLayout(settings, controls, form.Font(), form.TextHeight()));
}

} // namespace quendal
