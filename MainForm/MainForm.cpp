/*
 * Loads the main window's controls from the layout, ties their events to handlers, and switches
 * the window between measuring and stopped. Start and Stop pass timer_ to the stopwatch with
 * callbacks that put its texts into labels, then change which controls can be used. Calc combines
 * the typed text with ElapsedTime, which the form does not store itself. FormCreate must have set
 * the first state before the keyboard handler can rely on just one of Start and Stop being
 * enabled.
 */
#include "MainForm/MainForm.h"

#include "MainForm/MainFormLayout.h"
#include "measure/Stopwatch.h"
#include "measure/Tempo.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/TimerServices.h"

namespace quendal {

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm1(TForm1Options{}) {}

// The form keeps only a reference to the timer, so a replacement passed in the options must
// outlive it.
TForm1::TForm1(const TForm1Options& options)
    : timer_(options.Timer != nullptr ? *options.Timer : SystemTimer()) {
    LoadForm(*this, Form1Settings(), Form1Controls());
    SetIcon("window");
    // The lookups need the controls that LoadForm has just made, and the handlers use these
    // pointers without a null check.
    bStart = &Control<TButton>("bStart");
    bStop = &Control<TButton>("bStop");
    bEnd = &Control<TButton>("bEnd");
    Label1 = &Control<TLabel>("Label1");
    Label2 = &Control<TLabel>("Label2");
    Label3 = &Control<TLabel>("Label3");
    Label4 = &Control<TLabel>("Label4");
    Label5 = &Control<TLabel>("Label5");
    Label6 = &Control<TLabel>("Label6");
    Label8 = &Control<TLabel>("Label8");
    Label9 = &Control<TLabel>("Label9");
    Edit1 = &Control<TEdit>("Edit1");
    bCalc = &Control<TButton>("bCalc");
    GroupBox1 = &Control<TGroupBox>("GroupBox1");
    Label7 = &Control<TLabel>("Label7");
    Label10 = &Control<TLabel>("Label10");
    Label11 = &Control<TLabel>("Label11");
    Label12 = &Control<TLabel>("Label12");
    Label13 = &Control<TLabel>("Label13");

    bStart->OnClick = [this](TObject* sender) { bStartClick(sender); };
    bStop->OnClick = [this](TObject* sender) { bStopClick(sender); };
    bEnd->OnClick = [this](TObject* sender) { bEndClick(sender); };
    bCalc->OnClick = [this](TObject* sender) { bCalcClick(sender); };
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
    OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) {
        FormKeyDown(sender, key, shift);
    };
}

void TForm1::bStartClick(TObject* /*Sender*/) {
    StopwatchStart(timer_, [this](const std::u16string& text) { Label1->SetCaption(text); });
    Label1->SetVisible(true);
    Label2->SetVisible(false);
    Label3->SetVisible(false);
    // The pressed button goes first, so a focused Start hands the focus to the window
    // rather than to Stop.
    bStart->SetEnabled(false);
    bStop->SetEnabled(true);
    bCalc->SetEnabled(false);
    Edit1->SetEnabled(false);
    Label12->SetVisible(false);
}

void TForm1::bStopClick(TObject* /*Sender*/) {
    StopwatchStop(
        timer_, [this](const std::u16string& text) { Label2->SetCaption(text); },
        [this](const std::u16string& text) { Label3->SetCaption(text); });
    Label2->SetVisible(true);
    Label3->SetVisible(true);
    // As in bStartClick, the pressed button is disabled before its counterpart is enabled.
    bStop->SetEnabled(false);
    bStart->SetEnabled(true);
    bCalc->SetEnabled(true);
    Edit1->SetEnabled(true);
    Label12->SetVisible(true);
}

void TForm1::bEndClick(TObject* /*Sender*/) {
    Close();
}

void TForm1::FormCreate(TObject* /*Sender*/) {
    bStop->SetEnabled(false);
    Label1->SetVisible(false);
    Label2->SetVisible(false);
    Label3->SetVisible(false);
    bCalc->SetEnabled(false);
    Edit1->SetEnabled(false);
    Edit1->SetText(u"");
    Label12->SetVisible(false);
}

void TForm1::bCalcClick(TObject* /*Sender*/) {
    // The argument is evaluated first, so when CalcRateText throws on a text it cannot read,
    // Label10 keeps its former caption.
    Label10->SetCaption(CalcRateText(Edit1->Text(), ElapsedTime, FormatSettings));
}

void TForm1::FormKeyDown(TObject* /*Sender*/, std::uint16_t& Key, TShiftState /*Shift*/) {
    if (Key != vk::Escape) {
        return;
    }
    // Start's state alone decides, because the click handlers leave exactly one of the two buttons
    // enabled.
    if (bStart->Enabled()) {
        bStart->Click();
    } else {
        bStop->Click();
    }
}

} // namespace quendal
