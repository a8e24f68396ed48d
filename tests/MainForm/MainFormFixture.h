#pragma once
// A shown, active main window on a scripted clock, with error boxes recorded
// instead of shown, and helpers that drive it through its Qt window.

#include "MainForm/MainForm.h"
#include "ScriptedTimer.h"
#include "platform/widgets/Application.h"

#include <QApplication>
#include <QWindow>
#include <QtTest>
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
class MainFormFixture {
public:
    /** @brief Builds the window as the application does, on the scripted clock. */
    bool SetUp() {
        FormatSettings = DefaultFormatSettings;
        timer = ScriptedTimer{};
        boxes.clear();
        Application->SetErrorBoxPresenter(
            [this](const ErrorBoxRequest& request) { boxes.push_back(request); });
        Application->CreateForm(form, TForm1Options{&timer, std::nullopt});
        form->show();
        return QTest::qWaitForWindowActive(form);
    }

    /** @brief Destroys the window and restores the real error box. */
    void TearDown() {
        Application->ReleaseForms();
        form = nullptr;
        Application->SetErrorBoxPresenter({});
    }

    /** @brief One key-down (and its key-up) through the window, as the keyboard sends it. */
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(form->windowHandle(), key, modifiers);
    }

    /** @brief Auto-repeated key-downs with a single key-up at the end. */
    void HoldKey(Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QWindow* window = form->windowHandle();
        for (int i = 0; i < repeats; ++i) {
            qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, QString(), i > 0, 1);
            QCoreApplication::processEvents();
        }
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, QString(), false, 1);
        QCoreApplication::processEvents();
    }

    /** @brief Types text through the window into the focused control. */
    void Type(const char* text) const {
        for (const char* c = text; *c != '\0'; ++c) {
            QTest::keyClick(form->windowHandle(), *c);
        }
    }

    /** @brief A left click on a control. */
    static void Click(TControl* control) { QTest::mouseClick(&control->Widget(), Qt::LeftButton); }

    /** @brief A full measurement by Escape that lasts the given milliseconds. */
    void Measure(std::uint32_t ms) {
        Key(Qt::Key_Escape);
        timer.Advance(ms);
        Key(Qt::Key_Escape);
    }

    /** @brief The name of the focused control, "window" for the form itself, "" for none. */
    [[nodiscard]] QString FocusName() const {
        const QWidget* focus = QApplication::focusWidget();
        if (focus == form) {
            return QStringLiteral("window");
        }
        return focus == nullptr ? QString() : focus->objectName();
    }

    /** @brief Gives the focus to a control by name, or to the window. */
    void FocusOn(const QString& name) const {
        if (name == QLatin1String("window")) {
            form->setFocus(Qt::OtherFocusReason);
        } else {
            form->FindControl(name)->Widget().setFocus(Qt::TabFocusReason);
        }
    }

    /** @brief Compares every state-bearing control with the expected state. */
    [[nodiscard]] QString StateMismatch(const WindowState& want) const {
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
        QString mismatch;
        for (const Check& check : checks) {
            if (check.have != check.expected) {
                mismatch += QStringLiteral("%1 is %2; ")
                                .arg(QLatin1String(check.what), check.have ? "true" : "false");
            }
        }
        for (TControl* control : form->Controls()) {
            const bool stateBearing = control == form->bStart || control == form->bStop ||
                                      control == form->bCalc || control == form->Edit1 ||
                                      control == form->Label1 || control == form->Label2 ||
                                      control == form->Label3 || control == form->Label12;
            if (!stateBearing && (!control->Visible() || !control->Enabled())) {
                mismatch += control->Name() + QStringLiteral(" not shown and enabled; ");
            }
        }
        return mismatch;
    }

    ScriptedTimer timer;
    TForm1* form = nullptr;
    std::vector<ErrorBoxRequest> boxes;
};

} // namespace quendal::test

#define QCOMPARE_STATE(fixture, state) QCOMPARE((fixture).StateMismatch(state), QString())
