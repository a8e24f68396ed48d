// The main window as built, read back from the system's own controls: the
// window's settings and every control against the layout table at 96 pixels
// per inch, and the scaling of the whole layout.

#include "MainForm/MainFormLayout.h"

#include "MainForm/MainForm.h"
#include "app/LayoutFonts.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Layout.h"
#include "tests/support/WindowDriver.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace quendal;
using namespace quendal::test;

namespace {

// Expected for the form itself and for each control whose table row uses the parent font. It also
// holds in ScaledByMeasuredHeight, where the layout grows but the window font does not.
constexpr int WindowFontHeight = 11;
// How much wider than its box an auto-sized label may grow: another renderer's advances. Wine's
// Tahoma stand-in sets "Start time" at 75 px where the layout's face needs 69.
#ifdef _WIN32
constexpr int RendererSlack = 6;
#else
constexpr int RendererSlack = 3;
#endif
// Red sits in the high byte of an Rgb value here, the reverse of a Win32 COLORREF, where 0xFF0000
// would be blue.
constexpr Rgb Red = 0xFF0000;
constexpr Rgb Blue = 0x0000FF;

std::unique_ptr<TForm1> BuildForm() {
    auto form = std::make_unique<TForm1>();
    form->AfterConstruction();
    return form;
}

// The main window's layout scaled for a window font of another text height, made on a form
// of its own in the window font, as LoadForm makes it at the measured height.
std::unique_ptr<TForm> FormAtTextHeight(int textHeight) {
    auto form = std::make_unique<TForm>();
    form->SetFont(LayoutWindowFont(Form1Settings()));
    CreateControls(*form, Form1Controls(),
                   ScaleLayout(Form1Settings(), Form1Controls(), form->Font(), textHeight));
    return form;
}

// The first three casts are on pointers and give null on a mismatch. The last is on a reference,
// so a control of any further kind throws std::bad_cast and fails the test instead of passing as
// empty text.
std::u16string TextOf(const TControl& control) {
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) {
        return label->Caption();
    }
    if (const auto* button = dynamic_cast<const TButton*>(&control)) {
        return button->Caption();
    }
    if (const auto* edit = dynamic_cast<const TEdit*>(&control)) {
        return edit->Text();
    }
    return dynamic_cast<const TGroupBox&>(control).Caption();
}

// Compares the run-time type with the kind named in the table. The switch has no default, so a
// compiler can warn when a new kind is left out; the final return covers values outside the
// enumeration.
bool IsClass(const TControl& control, TControlClass kind) {
    switch (kind) {
    case TControlClass::Label:
        return dynamic_cast<const TLabel*>(&control) != nullptr;
    case TControlClass::Button:
        return dynamic_cast<const TButton*>(&control) != nullptr;
    case TControlClass::Edit:
        return dynamic_cast<const TEdit*>(&control) != nullptr;
    case TControlClass::GroupBox:
        return dynamic_cast<const TGroupBox*>(&control) != nullptr;
    }
    return false;
}

// Labels that FormCreate hides; every other control is shown when built.
bool HiddenAtStart(std::string_view name) {
    // Whole names are compared, so "Label1" does not also match "Label10" or "Label11".
    return name == "Label1" || name == "Label2" || name == "Label3" || name == "Label12";
}

class MainFormLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)*Application;
        AddLayoutFonts();
    }
};

// The text widths and cell heights expected further down depend on this face, so a failure here
// points to the font and not to the layout.
TEST_F(MainFormLayoutTest, LayoutFaceIsAvailable) {
    EXPECT_TRUE(TForm::FaceAvailable(Form1Settings().FontName));
}

TEST_F(MainFormLayoutTest, WindowSettings) {
    auto form = BuildForm();
    EXPECT_EQ(form->Caption(), u"Quendal");
    EXPECT_EQ(form->ClientWidth(), 539);
    EXPECT_EQ(form->ClientHeight(), 179);
    EXPECT_EQ(form->TextHeight(), 13);
    EXPECT_TRUE(form->KeyPreview);
    EXPECT_EQ(form->Color(), TColor::clBtnFace);
    const FormLook look = LookOf(*form);
    EXPECT_EQ(ToUtf8(look.Face), "Tahoma");
    EXPECT_EQ(look.PixelHeight, WindowFontHeight);
    EXPECT_EQ(look.BackgroundColor, SystemColor(TColor::clBtnFace));
    EXPECT_TRUE(look.Sizeable);
    EXPECT_TRUE(look.SystemMenu);
    EXPECT_TRUE(look.MinimizeButton);
    EXPECT_TRUE(look.MaximizeButton);
    EXPECT_TRUE(look.CloseButton);
    EXPECT_FALSE(look.ScrollBars);
    EXPECT_EQ(form->WindowState(), TShowState::Normal);
}

TEST_F(MainFormLayoutTest, CreationOrderFollowsTheTable) {
    auto form = BuildForm();
    std::vector<std::string> names;
    for (const TControl* control : form->Controls()) {
        names.push_back(control->Name());
    }
    std::vector<std::string> expected;
    for (const TControlSpec& row : Form1Controls()) {
        expected.emplace_back(row.Name);
    }
    EXPECT_EQ(names, expected);
}

// Every control as the system draws it, against its row of the table.
TEST_F(MainFormLayoutTest, EveryControlMatchesItsRow) {
    auto form = BuildForm();
    for (const TControlSpec& row : Form1Controls()) {
        SCOPED_TRACE(row.Name);
        const TControl* control = form->FindControl(row.Name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(IsClass(*control, row.Class));
        EXPECT_EQ(control->Parent(),
                  row.Parent == nullptr ? nullptr : form->FindControl(row.Parent));
        const ControlLook look = LookOf(*control);
        EXPECT_EQ(look.Left, row.Left);
        EXPECT_EQ(look.Top, row.Top);
        EXPECT_EQ(look.Height, row.Height);
        const auto* label = dynamic_cast<const TLabel*>(control);
        if (label != nullptr && label->AutoSize()) {
            // An auto-sized label keeps its box unless its text is wider: then it grows to the
            // right so that nothing is clipped, by no more than a renderer's rounding.
            const int textWidth = control->TextExtent(TextOf(*control)).Width;
            EXPECT_EQ(look.Width, std::max(row.Width, textWidth));
            EXPECT_LE(look.Width - row.Width, RendererSlack);
        } else {
            EXPECT_EQ(look.Width, row.Width);
        }
        EXPECT_EQ(TextOf(*control), row.Text);
        EXPECT_EQ(ToUtf8(look.Face), "Tahoma");
        EXPECT_EQ(look.PixelHeight, row.Font.ParentFont ? WindowFontHeight : row.Font.Height);
        EXPECT_EQ(look.Bold, row.Font.Bold);
        EXPECT_EQ(look.TextColor, SystemColor(row.Font.Color));
        if (row.Class != TControlClass::GroupBox) { // a frame without a title has no text
            EXPECT_EQ(look.Alignment, row.Alignment);
        }
        EXPECT_EQ(control->Visible(), !HiddenAtStart(row.Name));
        EXPECT_EQ(control->TabOrder(), row.TabOrder);
        EXPECT_EQ(control->TabStop(), row.TabStop);
        EXPECT_EQ(look.TakesFocus, row.TabStop);
    }
}

TEST_F(MainFormLayoutTest, ColoursOfTheHintAndThePrompt) {
    auto form = BuildForm();
    EXPECT_EQ(LookOf(*form->Label12).TextColor, Red);
    EXPECT_EQ(LookOf(*form->Label13).TextColor, Blue);
    EXPECT_EQ(form->Label12->Font().Quality, TFontQuality::fqClearTypeNatural);
}

TEST_F(MainFormLayoutTest, NoAutoSizedTextIsClipped) {
    auto form = BuildForm();
    for (const TLabel* label :
         {form->Label4, form->Label5, form->Label6, form->Label7, form->Label8, form->Label9,
          form->Label11, form->Label12, form->Label13}) {
        EXPECT_LE(label->TextExtent(label->Caption()).Width, LookOf(*label).Width) << label->Name();
    }
}

TEST_F(MainFormLayoutTest, GroupBoxChildrenCountFromItsCorner) {
    auto form = BuildForm();
    const auto origin = [](const TControl& control) {
        const ControlLook look = LookOf(control);
        return std::pair{look.FormX, look.FormY};
    };
    EXPECT_EQ(origin(*form->Label7), (std::pair{273, 75}));
    EXPECT_EQ(origin(*form->Label10), (std::pair{353, 75}));
    EXPECT_EQ(origin(*form->Label11), (std::pair{438, 75}));
}

TEST_F(MainFormLayoutTest, LabelColours) {
    auto form = BuildForm();
    for (const TLabel* own : {form->Label1, form->Label2, form->Label3, form->Label13}) {
        SCOPED_TRACE(own->Name());
        EXPECT_FALSE(own->ParentColor());
        const ControlLook look = LookOf(*own);
        EXPECT_TRUE(look.FillsBackground);
        EXPECT_EQ(look.BackgroundColor, SystemColor(TColor::clBtnFace));
    }
    for (const TLabel* inherited : {form->Label4, form->Label7, form->Label10, form->Label12}) {
        SCOPED_TRACE(inherited->Name());
        EXPECT_TRUE(inherited->ParentColor());
        EXPECT_FALSE(LookOf(*inherited).FillsBackground);
    }
}

TEST_F(MainFormLayoutTest, LabelsShowPlainSingleLineTextReadableByScreenReaders) {
    auto form = BuildForm();
    form->Label10->SetCaption(u"<b>&1</b>");
    const ControlLook look = LookOf(*form->Label10);
    EXPECT_TRUE(look.PlainText);
    EXPECT_FALSE(look.WrapsText);
    EXPECT_EQ(form->Label10->Caption(), u"<b>&1</b>");
    // The shown text stays the accessible name, and assistive technology hears nothing of the
    // layout: no control carries its layout name as a description.
    EXPECT_TRUE(look.AccessibleName.empty());
    for (const TControl* control : form->Controls()) {
        SCOPED_TRACE(control->Name());
        EXPECT_TRUE(LookOf(*control).AccessibleDescription.empty());
    }
}

TEST_F(MainFormLayoutTest, EditBox) {
    auto form = BuildForm();
    const ControlLook look = LookOf(*form->Edit1);
    EXPECT_FALSE(look.LengthLimited);
    EXPECT_FALSE(look.ReadOnly);
    EXPECT_TRUE(look.Bordered);
    EXPECT_EQ(look.Height, 27);
}

TEST_F(MainFormLayoutTest, NoDefaultOrCancelButtons) {
    auto form = BuildForm();
    for (const TButton* button : {form->bStart, form->bStop, form->bEnd, form->bCalc}) {
        EXPECT_FALSE(LookOf(*button).DefaultButton) << button->Name();
    }
}

TEST_F(MainFormLayoutTest, CellHeightsOfTheLayoutFace) {
    auto form = BuildForm();
    EXPECT_EQ(form->bStart->TextExtent(u"0").Height, 13);
    EXPECT_EQ(form->Label4->TextExtent(u"0").Height, 19);
    EXPECT_EQ(form->Label13->TextExtent(u"0").Height, 19); // bold
}

TEST_F(MainFormLayoutTest, ScaledByMeasuredHeight) {
    auto form = FormAtTextHeight(17);
    const auto control = [&form](const char* name) -> const TControl& {
        return *form->FindControl(name);
    };
    EXPECT_EQ(form->ClientWidth(), 705);
    EXPECT_EQ(form->ClientHeight(), 234);
    EXPECT_EQ(control("Label1").Left(), 154);
    EXPECT_EQ(control("Label1").Width(), 148);
    const auto bounds = [](const TControl& control) {
        return std::array{control.Left(), control.Top(), control.Width(), control.Height()};
    };
    // Right and bottom edges are rounded, not the sizes: 19+81=100 -> 131, 136+33=169 -> 221.
    EXPECT_EQ(bounds(control("bStart")), (std::array{25, 178, 106, 43}));
    EXPECT_EQ(bounds(control("GroupBox1")), (std::array{337, 68, 357, 77}));
    // Own fonts go through whole points: 12 pt -> 16 pt -> 21 px; the window font stays.
    EXPECT_EQ(LookOf(control("Label4")).PixelHeight, 21);
    EXPECT_EQ(LookOf(control("bStart")).PixelHeight, WindowFontHeight);
    // Auto-sized labels fit their text again; fixed boxes keep the scaled box.
    const TSize startTime = control("Label4").TextExtent(u"Start time");
    EXPECT_EQ(control("Label4").Height(), startTime.Height);
    EXPECT_EQ(control("Label4").Width(), startTime.Width);
    EXPECT_EQ(control("Label4").Left(), 24);
    EXPECT_EQ(bounds(control("Label10")), (std::array{124, 30, 98, 33}));
    EXPECT_EQ(control("Edit1").Height(), control("Edit1").TextExtent(u"0").Height + 8);
}

TEST_F(MainFormLayoutTest, UnscaledAtDesignHeight) {
    auto form = FormAtTextHeight(13);
    EXPECT_EQ(form->ClientWidth(), 539);
    EXPECT_EQ(form->FindControl("Label1")->Left(), 118);
    EXPECT_EQ(form->FindControl("Label1")->Width(), 113);
}

TEST_F(MainFormLayoutTest, ControlsStayAnchoredWhenResized) {
    auto form = BuildForm();
    ASSERT_TRUE(ShowActive(*form));
    const auto endBounds = [&form] {
        const ControlLook look = LookOf(*form->bEnd);
        return std::array{look.Left, look.Top, look.Width, look.Height};
    };
    ResizeByUser(*form, 200, 100);
    EXPECT_EQ(endBounds(), (std::array{450, 136, 73, 33}));
    form->Show(TShowState::Maximized);
    ProcessEvents();
    EXPECT_EQ(endBounds(), (std::array{450, 136, 73, 33}));
    EXPECT_FALSE(LookOf(*form).ScrollBars);
}

} // namespace
