#pragma once
// A shown, active main window on a scripted clock, with error boxes recorded
// instead of shown, driven through its real window by the window driver.

#include "MainForm/MainForm.h"
#include "ScriptedTimer.h"
#include "platform/widgets/Application.h"
#include "tests/support/LayerAccess.h"
#include "tests/support/WindowDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace quendal::test {

/** @brief The expected enabled/visible state of the window's state-bearing controls. */
struct WindowState {
    const char* name;
    bool startEnabled;
    bool stopEnabled;
    bool calcEnabled;
    bool editEnabled;
    bool label1Shown;
    bool label2Shown;
    bool label3Shown;
    bool label12Shown;
};

inline constexpr WindowState Initial{"initial", true,  false, false, false,
                                     false,     false, false, false};
inline constexpr WindowState Measuring{"measuring", false, true,  false, false,
                                       true,        false, false, false};
inline constexpr WindowState Stopped{"stopped", true, false, true, true, true, true, true, true};

/** @brief Creates, shows and activates the main window for each test. */
class MainFormFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Open()); }
    void TearDown() override { Close(); }

    /** @brief Builds the window as the application does, on the scripted clock, and shows it. */
    bool Open() {
        FormatSettings = DefaultFormatSettings;
        timer = ScriptedTimer{};
        boxes.clear();
        test::SetErrorBoxPresenter(
            [this](const ErrorBoxRequest& request) { boxes.push_back(request); });
        Application->CreateForm(form, TForm1Options{&timer});
        return form != nullptr && ShowActive(*form);
    }

    /** @brief Destroys the window and restores the real error box. */
    void Close() {
        Application->ReleaseForms();
        form = nullptr;
        test::SetErrorBoxPresenter({});
    }

    /** @brief A fresh window, for the next row of a table. */
    bool Reopen() {
        Close();
        return Open();
    }

    /** @brief One key-down (and its key-up) through the window. */
    void Key(std::uint16_t key, TShiftState shift = TShiftState{}) const {
        PressKey(*form, key, shift);
    }

    /** @brief A full measurement by Escape that lasts the given milliseconds. */
    void Measure(std::uint32_t ms) {
        Key(vk::Escape);
        timer.Advance(ms);
        Key(vk::Escape);
    }

    /** @brief Actions of a script: e Escape, s/p/c/n click on bStart/bStop/bCalc/bEnd, t Tab,
     *  b Shift+Tab, + the clock moves on by 1000 ms. */
    void Perform(std::string_view script) {
        for (const char action : script) {
            switch (action) {
            case 'e':
                Key(vk::Escape);
                break;
            case 's':
                Click(*form->bStart);
                break;
            case 'p':
                Click(*form->bStop);
                break;
            case 'c':
                Click(*form->bCalc);
                break;
            case 'n':
                Click(*form->bEnd);
                break;
            case 't':
                Key(vk::Tab);
                break;
            case 'b':
                Key(vk::Tab, TShiftState{TShiftFlag::ssShift});
                break;
            case '+':
                timer.Advance(1000);
                break;
            default:
                FAIL() << "unknown action " << action;
            }
        }
    }

    /** @brief The name of the focused control, "window" for the form itself, "" for none. */
    [[nodiscard]] std::string FocusName() const { return test::FocusName(*form); }

    /** @brief Gives the focus to a control by name, or to the window. */
    void FocusOn(std::string_view name) const {
        if (name == "window") {
            form->FocusForm();
        } else {
            form->FindControl(name)->SetFocus(TFocusReason::Other);
        }
    }

    /** @brief Every state-bearing control that differs from the expected state, and every other
     *  control that is not shown and enabled; empty when all is as expected. */
    [[nodiscard]] std::string StateMismatch(const WindowState& want) const {
        struct Check {
            const char* what;
            bool have;
            bool expected;
        };
        const Check checks[] = {
            {"bStart enabled", form->bStart->Enabled(), want.startEnabled},
            {"bStop enabled", form->bStop->Enabled(), want.stopEnabled},
            {"bCalc enabled", form->bCalc->Enabled(), want.calcEnabled},
            {"Edit1 enabled", form->Edit1->Enabled(), want.editEnabled},
            {"Label1 shown", form->Label1->Visible(), want.label1Shown},
            {"Label2 shown", form->Label2->Visible(), want.label2Shown},
            {"Label3 shown", form->Label3->Visible(), want.label3Shown},
            {"Label12 shown", form->Label12->Visible(), want.label12Shown},
            {"bEnd enabled", form->bEnd->Enabled(), true},
            {"Label10 shown", form->Label10->Visible(), true},
        };
        std::string mismatch;
        for (const Check& check : checks) {
            if (check.have != check.expected) {
                mismatch += std::string(check.what) + (check.have ? " is true; " : " is false; ");
            }
        }
        const std::vector<const TControl*> stateBearing{form->bStart, form->bStop,  form->bCalc,
                                                        form->Edit1,  form->Label1, form->Label2,
                                                        form->Label3, form->Label12};
        for (const TControl* control : form->Controls()) {
            const bool bearing =
                std::find(stateBearing.begin(), stateBearing.end(), control) != stateBearing.end();
            if (!bearing && (!control->Visible() || !control->Enabled())) {
                mismatch += control->Name() + " not shown and enabled; ";
            }
        }
        return mismatch;
    }

    ScriptedTimer timer;
    TForm1* form = nullptr;
    std::vector<ErrorBoxRequest> boxes;
};

/** @brief The named window state. */
inline const WindowState& StateNamed(std::string_view name) {
    for (const WindowState* state : {&Initial, &Measuring, &Stopped}) {
        if (name == state->name) {
            return *state;
        }
    }
    ADD_FAILURE() << "no state named " << name;
    return Initial;
}

} // namespace quendal::test

#define EXPECT_STATE(state) EXPECT_EQ(StateMismatch(state), std::string())
