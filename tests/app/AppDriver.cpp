// Runs the main routine's sequence under a scripted scenario and prints what
// a test needs to see: the error boxes, the title and the outstanding timer
// period requests. The scenario is the first argument.

#include "MainForm/MainForm.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/TimerServices.h"

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <iostream>
#include <string>

using namespace quendal;

namespace {

void Act(const std::string& scenario) {
    if (scenario == "end") {
        Form1->bEnd->click();
    } else if (scenario == "end-while-measuring") {
        Form1->bStart->click();
        Form1->bEnd->click();
    } else if (scenario == "close-box") {
        Form1->windowHandle()->close();
    } else if (scenario == "session-end") {
        QApplication::closeAllWindows(); // what the session manager's save request does
    } else if (scenario == "quit") {
        QCoreApplication::quit(); // what the session manager's final request does
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string scenario = argc > 1 ? argv[1] : "";
    Application->SetErrorBoxPresenter([](const ErrorBoxRequest& request) {
        std::cout << "box|" << ToUtf8(request.Caption) << '|' << ToUtf8(request.Text) << std::endl;
    });
    if (scenario == "title") {
        std::cout << "title|" << ToUtf8(Application->Title()) << std::endl;
        return 0;
    }
    if (scenario == "construction-fails") {
        testing::SetFormLoadFault([] { throw Exception(u"missing form"); });
    }
    QTimer::singleShot(0, [scenario] { Act(scenario); });

    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(Form1);
    Application->Run();

    std::cout << "periods|" << SystemTimer().OutstandingPeriodRequests() << std::endl;
}
