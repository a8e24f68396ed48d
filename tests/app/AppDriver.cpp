// Runs the main routine's sequence under a scripted scenario and prints what
// a test needs to see: the error boxes, the title and the outstanding timer
// period requests, and the toolkit's options. The scenario is the first argument.

#include "MainForm/MainForm.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/TimerServices.h"
#include "tests/support/LayerAccess.h"
#include "tests/support/MisplacedLayout.h"
#include "tests/support/WindowDriver.h"

#include <functional>
#include <iostream>
#include <string>

#ifdef QUENDAL_QT_BACKEND
#include <QApplication>
#include <QStyle>
#endif

using namespace quendal;

namespace {

// A main window whose construction fails outright.
class ThrowingForm final : public TForm {
public:
    ThrowingForm() { throw Exception(u"missing form"); }
};

// A main window whose layout names a parent it does not have.
class MisplacedControlForm final : public TForm {
public:
    MisplacedControlForm() { test::LoadMisplacedLayout(*this); }
};

// The desktop session ending, as each system announces it to the program.
bool EndSession(const std::string& scenario) {
#ifdef QUENDAL_QT_BACKEND
    if (scenario == "session-end") {
        QApplication::closeAllWindows(); // what the session manager's save request does
        return true;
    }
    if (scenario == "quit") {
        QCoreApplication::quit(); // what the session manager's final request does
        return true;
    }
#else
    // WM_QUERYENDSESSION and WM_ENDSESSION, sent to the application's windows, go here.
    (void)scenario;
#endif
    return false;
}

void Act(const std::string& scenario) {
    if (scenario == "end") {
        test::Click(*Form1->bEnd);
    } else if (scenario == "end-while-measuring") {
        test::Click(*Form1->bStart);
        test::Click(*Form1->bEnd);
    } else if (scenario == "close-box") {
        test::CloseFromWindowManager(*Form1);
    } else if (!EndSession(scenario)) {
        std::cout << "unknown scenario|" << scenario << std::endl;
        Application->Terminate();
    }
}

// The main routine's exact sequence, with the form type the scenario asks for.
template <class Form> void RunMainSequence(Form*& form, const std::function<void()>& act) {
    test::PostToEventLoop(act);
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(form);
    Application->Run();
}

} // namespace

int main(int argc, char** argv) {
    const std::string scenario = argc > 1 ? argv[1] : "";
    test::SetErrorBoxPresenter([](const ErrorBoxRequest& request) {
        std::cout << "box|" << ToUtf8(request.Caption) << '|' << ToUtf8(request.Text) << std::endl;
    });
    if (scenario == "title") {
        std::cout << "title|" << ToUtf8(Application->Title()) << std::endl;
        return 0;
    }
#ifdef QUENDAL_QT_BACKEND
    if (scenario == "qt-options") {
        (void)Application->Title(); // makes the application object and Qt's
        std::cout << "style|" << QApplication::style()->name().toStdString() << '\n'
                  << "right-to-left|" << QGuiApplication::isRightToLeft() << std::endl;
        return 0;
    }
#endif
    if (scenario == "construction-fails") {
        ThrowingForm* form = nullptr;
        RunMainSequence(form, [] { Application->Terminate(); });
    } else if (scenario == "layout-fails") {
        MisplacedControlForm* form = nullptr;
        RunMainSequence(form, [&form] { form->Close(); });
    } else {
        RunMainSequence(Form1, [scenario] { Act(scenario); });
    }
    std::cout << "periods|" << test::OutstandingPeriodRequests(SystemTimer()) << std::endl;
}
