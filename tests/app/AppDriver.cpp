// Runs the main routine's sequence under a scripted scenario and prints what
// a test needs to see: the error boxes, the title and the outstanding timer
// period requests, and the toolkit's options. The scenario is the first
// argument. Some scenarios make memory run out, in a handler, in the error
// display or (on Qt) in an event outside any handler.

#include "MainForm/MainForm.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/TimerServices.h"
#include "tests/support/LayerAccess.h"
#include "tests/support/MisplacedLayout.h"
#include "tests/support/WindowDriver.h"
#ifndef QUENDAL_QT_BACKEND
#include "tests/support/win32/BoxAnswerer.h"
#endif

#include <functional>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#ifdef QUENDAL_QT_BACKEND
#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>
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

// What the presenter does: print each box, and do what a scenario asks of it.
struct Presenter {
    int failures = 0;                 ///< boxes to refuse (by memory running out) first
    std::function<void()> nextBox;    ///< runs once, in place of the next box printed
    std::function<void()> afterBoxes; ///< posted to the event loop after each box printed
};

Presenter presenter;

void PresentBox(const ErrorBoxRequest& request) {
    if (presenter.failures > 0) {
        --presenter.failures;
        throw std::bad_alloc();
    }
    std::cout << "box|" << ToUtf8(request.Caption) << '|' << ToUtf8(request.Text) << std::endl;
    if (auto next = std::exchange(presenter.nextBox, nullptr)) {
        next();
    }
    if (presenter.afterBoxes) {
        test::PostToEventLoop(presenter.afterBoxes);
    }
}

#ifdef QUENDAL_QT_BACKEND
// An object whose every event of its own runs out of memory: outside any handler of the
// layer's, in Qt's event delivery.
class OutOfMemoryEvents final : public QObject {
public:
    static constexpr auto Type = QEvent::User;

    bool event(QEvent* event) override {
        if (event->type() == Type) {
            throw std::bad_alloc();
        }
        return QObject::event(event);
    }
};

OutOfMemoryEvents outOfMemoryEvents;

void PostOutOfMemoryEvent() {
    QCoreApplication::postEvent(&outOfMemoryEvents, new QEvent(OutOfMemoryEvents::Type));
}
#endif

// Memory running out where the program shows errors: a handler, the error display, and on Qt
// an event outside any handler and one inside the error box's own loop. The program goes on
// (the End button ends it once a box has been shown) or ends as the display cannot.
bool RunOutOfMemory(const std::string& scenario) {
    const auto endAfterBox = [] { presenter.afterBoxes = [] { test::Click(*Form1->bEnd); }; };
    const auto raise = [](TButton& button, std::function<void()> thrower) {
        button.OnClick = [thrower = std::move(thrower)](TObject*) { thrower(); };
        test::Click(button);
    };
    const auto convertError = [] { throw EConvertError(u"'x' は浮動小数点数ではありません"); };
    if (scenario == "handler-out-of-memory") {
        endAfterBox();
        raise(*Form1->bStart, [] { throw std::bad_alloc(); });
    } else if (scenario == "box-out-of-memory-once") {
        endAfterBox();
        presenter.failures = 1;
        raise(*Form1->bStart, convertError);
    } else if (scenario == "box-out-of-memory") {
        presenter.failures = 2;
        raise(*Form1->bStart, convertError);
    } else if (scenario == "box-fails") {
        test::SetErrorBoxPresenter(
            [](const ErrorBoxRequest&) { throw std::runtime_error("no box"); });
        raise(*Form1->bStart, convertError);
#ifdef QUENDAL_QT_BACKEND
    } else if (scenario == "event-out-of-memory") {
        endAfterBox();
        PostOutOfMemoryEvent();
    } else if (scenario == "box-loop-out-of-memory") {
        // The first box is the system's: its loop delivers the event, and the box the error
        // makes is printed and then closes the system's box.
        presenter.nextBox = [endAfterBox] {
            presenter.nextBox = [] { QApplication::activeModalWidget()->close(); };
            PostOutOfMemoryEvent();
            ShowErrorBoxModal({u"Quendal", u"system box", nullptr, {}});
            endAfterBox();
        };
        raise(*Form1->bStart, convertError);
#endif
    } else {
        return false;
    }
    return true;
}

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
    } else if (!EndSession(scenario) && !RunOutOfMemory(scenario)) {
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
#ifndef QUENDAL_QT_BACKEND
    test::AnswerEveryMessageBox(); // the boxes the presenter does not show: the last resort's
#endif
    test::SetErrorBoxPresenter(&PresentBox);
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
