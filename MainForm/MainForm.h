#pragma once
// The main window: its controls and the six event handlers that drive a
// measurement. The measurement values live in the stopwatch, not here.

#include "platform/runtime/MMSystem.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Types.h"

#include <cstdint>

namespace quendal {

/** @brief What a test may replace when it builds the main window. */
struct TForm1Options {
    ITimerServices* Timer = nullptr; ///< the counter and wall clock; the real ones if null
};

/** @brief The tempo window. */
class TForm1 final : public TForm {
public:
    /** @brief The window as the application creates it. */
    TForm1();
    /** @brief The window with a replaced clock. */
    explicit TForm1(const TForm1Options& options);

    TButton* bStart;
    TButton* bStop;
    TButton* bEnd;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TLabel* Label4;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label8;
    TLabel* Label9;
    TEdit* Edit1;
    TButton* bCalc;
    TGroupBox* GroupBox1;
    TLabel* Label7;
    TLabel* Label10;
    TLabel* Label11;
    TLabel* Label12;
    TLabel* Label13;

    /** @brief Start: the stopwatch's Start, then the measuring state. */
    void bStartClick(TObject* Sender);
    /** @brief Stop: the stopwatch's Stop, then the stopped state. */
    void bStopClick(TObject* Sender);
    /** @brief End: closes the window, which ends the application. */
    void bEndClick(TObject* Sender);
    /** @brief The initial state, set once before the window is first shown. */
    void FormCreate(TObject* Sender);
    /** @brief Calc: the rate of the typed beat count over the last interval into Label10. */
    void bCalcClick(TObject* Sender);
    /** @brief Escape presses whichever of Start and Stop is enabled; other keys do nothing. */
    void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);

private:
    ITimerServices& timer_;
};

/** @brief The application's main window. */
extern TForm1* Form1;

} // namespace quendal
