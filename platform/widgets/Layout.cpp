#include "platform/widgets/Layout.h"

#include <cassert>
#include <cstdint>

namespace quendal {

namespace {

constexpr int DesignPixelsPerInch = 96;
constexpr int PointsPerInch = 72;

struct Scale {
    int numerator;
    int denominator;
    [[nodiscard]] bool Identity() const { return numerator == denominator; }
};

TControl* ParentOf(const TForm& form, const TControlSpec& spec) {
    if (spec.Parent == nullptr) {
        return nullptr;
    }
    TControl* parent = form.FindControl(spec.Parent);
    assert(parent != nullptr); // a parent always comes before its children
    return parent;
}

TFont ControlFont(const TForm& form, const TFormSpec& settings, const TFontSpec& spec,
                  Scale scale) {
    TFont font = form.Font();
    if (!spec.ParentFont) {
        font.Name = settings.FontName;
        font.Height = ScaleFontHeight(spec.Height, scale.numerator, scale.denominator);
        font.Bold = spec.Bold;
        font.Quality = spec.Quality;
    }
    font.Color = spec.Color;
    return font;
}

TControl& Create(TForm& form, const TControlSpec& spec) {
    TControl* parent = ParentOf(form, spec);
    switch (spec.Class) {
    case TControlClass::Button:
        return form.CreateControl<TButton>(spec.Name, parent);
    case TControlClass::Edit:
        return form.CreateControl<TEdit>(spec.Name, parent);
    case TControlClass::GroupBox:
        return form.CreateControl<TGroupBox>(spec.Name, parent);
    case TControlClass::Label:
        break;
    }
    return form.CreateControl<TLabel>(spec.Name, parent);
}

void ApplyText(TControl& control, const char16_t* text) {
    const std::u16string_view view = text == nullptr ? std::u16string_view() : text;
    if (auto* label = dynamic_cast<TLabel*>(&control)) {
        label->SetCaption(view);
    } else if (auto* button = dynamic_cast<TButton*>(&control)) {
        button->SetCaption(view);
    } else if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        edit->SetText(view);
    } else if (auto* group = dynamic_cast<TGroupBox*>(&control)) {
        group->SetCaption(view);
    }
}

void ApplyKindSettings(TControl& control, const TControlSpec& spec, bool refit) {
    if (auto* label = dynamic_cast<TLabel*>(&control)) {
        label->SetAlignment(spec.Alignment);
        label->SetAutoSize(spec.AutoSize);
        if (spec.ParentColor) {
            label->SetParentColor();
        } else {
            label->SetColor(spec.Color);
        }
        if (spec.AutoSize && refit) {
            label->AdjustBounds();
        } else if (spec.AutoSize) {
            // The layout's boxes come from another renderer's advances, which can be a few
            // pixels narrower than ours: keep the box unless the text would be clipped.
            label->WidenToText();
        }
    } else if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        edit->SetAlignment(spec.Alignment);
        edit->SetAutoSize(spec.AutoSize);
        if (spec.AutoSize && refit) {
            edit->AdjustHeight();
        }
    }
}

void BuildControl(TForm& form, const TFormSpec& settings, const TControlSpec& spec, Scale scale,
                  bool refit) {
    TControl& control = Create(form, spec);
    control.SetFont(ControlFont(form, settings, spec.Font, scale));
    ApplyText(control, spec.Text);
    const TBounds bounds = ScaleBounds({spec.Left, spec.Top, spec.Width, spec.Height},
                                       scale.numerator, scale.denominator);
    control.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    control.SetTabOrder(spec.TabOrder);
    control.SetTabStop(spec.TabStop);
    ApplyKindSettings(control, spec, refit);
}

} // namespace

int MulDiv(int value, int numerator, int denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t half = denominator / 2;
    const std::int64_t rounded =
        product >= 0 ? (product + half) / denominator : (product - half) / denominator;
    return static_cast<int>(rounded);
}

TBounds ScaleBounds(const TBounds& bounds, int numerator, int denominator) {
    const int left = MulDiv(bounds.Left, numerator, denominator);
    const int top = MulDiv(bounds.Top, numerator, denominator);
    const int right = MulDiv(bounds.Left + bounds.Width, numerator, denominator);
    const int bottom = MulDiv(bounds.Top + bounds.Height, numerator, denominator);
    return {left, top, right - left, bottom - top};
}

int ScaleFontHeight(int pixelHeight, int numerator, int denominator) {
    if (numerator == denominator) {
        return pixelHeight;
    }
    const int points = MulDiv(pixelHeight, PointsPerInch, DesignPixelsPerInch);
    const int scaledPoints = MulDiv(points, numerator, denominator);
    return MulDiv(scaledPoints, DesignPixelsPerInch, PointsPerInch);
}

void LoadForm(TForm& form, const TFormSpec& settings, std::span<const TControlSpec> controls,
              const TLoadOptions& options) {
    form.SetCaption(settings.Caption);
    form.SetColor(settings.Color);
    TFont font;
    font.Name = settings.FontName;
    font.Height = MulDiv(settings.FontHeight, TForm::ScreenPixelsPerInch(), DesignPixelsPerInch);
    form.SetFont(font);
    const int measured = options.MeasuredTextHeight.value_or(form.TextHeight());
    const Scale scale{measured, settings.DesignTextHeight};
    // The layout's boxes were measured in its own face; text in any other face (or size)
    // needs its auto-sized boxes fitted again.
    const bool refit = !scale.Identity() || !TForm::FaceAvailable(settings.FontName);
    const TBounds client = ScaleBounds({0, 0, settings.ClientWidth, settings.ClientHeight},
                                       scale.numerator, scale.denominator);
    form.SetClientSize(client.Width, client.Height);
    form.KeyPreview = settings.KeyPreview;
    for (const TControlSpec& spec : controls) {
        BuildControl(form, settings, spec, scale, refit);
    }
}

} // namespace quendal
