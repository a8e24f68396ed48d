// The application object and the layer's runtime behaviour: error display,
// the real error box, format settings and their refresh, show commands,
// buttons pressed from code, the focus rule and the timer services.

#include "platform/widgets/Application.h"

#include "platform/runtime/Fpu.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/LocaleSettings.h"
#include "platform/widgets/TimerServices.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>
#include <cfenv>
#include <ctime>
#include <stdexcept>

using namespace quendal;

namespace {

std::uint64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000U +
           static_cast<std::uint64_t>(now.tv_nsec) / 1000000U;
}

// A form with two buttons, the second one focusable after the first.
struct TwoButtonForm {
    TwoButtonForm() {
        first = new TButton(&form);
        first->setObjectName(QStringLiteral("first"));
        first->SetTabOrder(0);
        second = new TButton(&form);
        second->setObjectName(QStringLiteral("second"));
        second->SetTabOrder(1);
        form.AddControl(*first);
        form.AddControl(*second);
        form.resize(200, 100);
    }
    TForm form;
    TButton* first;
    TButton* second;
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

    std::vector<ErrorBoxRequest> boxes;
    const QByteArray userLocale = qgetenv("LC_ALL");

    void Raise(const std::function<void()>& thrower) { GuardedCall(nullptr, thrower); }

    static void Notify(QEvent::Type type) {
        QEvent event(type);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
    }

private slots:
    void initTestCase() { (void)*Application; }

    void init() {
        boxes.clear();
        Application->SetErrorBoxPresenter(
            [this](const ErrorBoxRequest& request) { boxes.push_back(request); });
    }

    void cleanup() {
        Application->SetErrorBoxPresenter({});
        Application->OnException = nullptr;
        if (userLocale.isNull()) {
            qunsetenv("LC_ALL");
        } else {
            qputenv("LC_ALL", userLocale);
        }
        Application->UpdateFormatSettings();
        Application->SetStartupShowCommand(showcommand::Normal);
        Application->ReleaseForms();
    }

    void startUpConvention() {
        QCOMPARE(Get8087CW(), ConventionControlWord);
        QCOMPARE(FormatSettings, UserFormatSettings());
        // The Wayland app id names the installed desktop entry.
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
                 QFileInfo(QStringLiteral(QUENDAL_DESKTOP_FILE)).fileName());
        QVERIFY(!Application->Title().empty());
        QVERIFY(!QApplication::quitOnLastWindowClosed());
    }

    void errorsReachTheBox_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("runtime error") << 0 << QStringLiteral("0 による浮動小数点数除算.");
        QTest::newRow("standard exception") << 1 << QStringLiteral("boom.");
        QTest::newRow("anything else") << 2 << QStringLiteral("アプリケーションエラー.");
        QTest::newRow("inner error") << 3 << QStringLiteral("inner.");
    }

    void errorsReachTheBox() {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        QWidget window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Raise([kind] {
            switch (kind) {
            case 0:
                throw EZeroDivide(messages::ZeroDivide);
            case 1:
                throw std::runtime_error("boom");
            case 2:
                throw 42;
            default:
                throw EConvertError(u"outer", std::make_shared<const Exception>(u"inner"));
            }
        });
        QCOMPARE(boxes.size(), std::size_t{1});
        QCOMPARE(QString::fromStdU16String(boxes[0].Text), shown);
        QCOMPARE(boxes[0].Caption, Application->Title());
        QCOMPARE(boxes[0].Owner, &window);
    }

    void abortIsSilent() {
        Raise([] { throw EAbort(u"quiet"); });
        QVERIFY(boxes.empty());
    }

    void onExceptionReplacesTheBox() {
        TObject sender;
        TObject* seenSender = nullptr;
        std::u16string seenMessage;
        Application->OnException = [&](TObject* s, const Exception& error) {
            seenSender = s;
            seenMessage = error.Message;
        };
        GuardedCall(&sender, [] { throw EOverflow(messages::Overflow); });
        QCOMPARE(seenSender, &sender);
        QCOMPARE(seenMessage, std::u16string(messages::Overflow));
        QVERIFY(boxes.empty());
    }

    void errorLeavesNoPendingFloatingPointFlag() {
        Raise([] {
            volatile double zero = 0.0;
            volatile double result = 1.0 / zero;
            (void)result;
            throw EZeroDivide(messages::ZeroDivide);
        });
        QVERIFY(!FpuErrorFlagsPending());
        QCOMPARE(Get8087CW(), ConventionControlWord);
    }

    void realErrorBox() {
        Application->SetErrorBoxPresenter({});
        TwoButtonForm f;
        int keysSeenWhileModal = 0;
        f.form.KeyPreview = true;
        f.form.OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState) { ++keysSeenWhileModal; };
        f.second->OnClick = [](TObject*) {
            throw EConvertError(u"'<b>x</b>' は浮動小数点数ではありません");
        };
        f.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.second->setFocus();

        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format = Qt::AutoText;
        Qt::WindowModality modality = Qt::NonModal;
        QWidget* owner = nullptr;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            poll.stop();
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->standardButtons();
            format = box->textFormat();
            modality = box->windowModality();
            owner = box->parentWidget();
            QTest::keyClick(f.form.windowHandle(), Qt::Key_Escape); // blocked by the box
            box->button(QMessageBox::Ok)->click();
        });
        poll.start();
        QTest::mouseClick(f.second, Qt::LeftButton);

        QCOMPARE(caption, QString::fromStdU16String(Application->Title()));
        QCOMPARE(text, QStringLiteral("'<b>x</b>' は浮動小数点数ではありません."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(owner, static_cast<QWidget*>(&f.form));
        QCOMPARE(keysSeenWhileModal, 0);
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.second));
    }

    void formatSettingsFollowLocaleChanges() {
        // The test's locales are compiled into the build tree (LOCPATH).
        qputenv("LC_ALL", "de_DE.UTF-8");
        Notify(QEvent::LocaleChange);
        QCOMPARE(FormatSettings, (TFormatSettings{u':', u'.', u','}));
        qputenv("LC_ALL", "fi_FI.UTF-8");
        Notify(QEvent::LocaleChange);
        QCOMPARE(FormatSettings, (TFormatSettings{u'.', u'\u202F', u','}));
        // Other events leave the settings alone.
        qputenv("LC_ALL", "C");
        Notify(QEvent::FontChange);
        QCOMPARE(FormatSettings, (TFormatSettings{u'.', u'\u202F', u','}));
    }

    void runHonoursTheShowCommand_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("state");
        QTest::newRow("normal") << showcommand::Normal << int(Qt::WindowNoState);
        QTest::newRow("maximized") << showcommand::Maximized << int(Qt::WindowMaximized);
        QTest::newRow("minimized") << showcommand::MinimizedNoActivate << int(Qt::WindowMinimized);
        QTest::newRow("other value") << 5 << int(Qt::WindowNoState);
    }

    void runHonoursTheShowCommand() {
        QFETCH(int, command);
        QFETCH(int, state);
        Application->SetStartupShowCommand(command);
        TForm* form = nullptr;
        Application->CreateForm(form);
        QCOMPARE(Application->MainForm(), form);
        Qt::WindowStates seen;
        bool visible = false;
        QTimer::singleShot(0, [&] {
            seen = form->windowState();
            visible = form->isVisible();
            form->Close(); // closing the main form ends the loop
        });
        Application->Run();
        QVERIFY(visible);
        QCOMPARE(int(seen), state);
        QCOMPARE(Application->MainForm(), static_cast<TForm*>(nullptr));
    }

    void terminateBeforeRunSkipsTheLoop() {
        TForm* form = nullptr;
        Application->CreateForm(form);
        Application->Terminate();
        Application->Run(); // returns at once
        QVERIFY(Application->MainForm() == nullptr);
    }

    void onCreateErrorIsShownAndCreationCompletes() {
        struct FailingForm : TForm {
            FailingForm() {
                OnCreate = [](TObject*) { throw EConvertError(u"created"); };
            }
        };
        FailingForm* form = nullptr;
        Application->CreateForm(form);
        QVERIFY(form != nullptr);
        QCOMPARE(Application->MainForm(), static_cast<TForm*>(form));
        QCOMPARE(boxes.size(), std::size_t{1});
        QCOMPARE(boxes[0].Text, std::u16string(u"created."));
    }

    void loadFaultFailsConstruction() {
        testing::SetFormLoadFault([] { throw Exception(u"no layout"); });
        TForm form;
        const TFormSpec spec{u"x", 10, 10, TColor::clBtnFace, 11, 13, false};
        bool thrown = false;
        try {
            LoadForm(form, spec, {}, {});
        } catch (const Exception& error) {
            thrown = error.Message == u"no layout";
        }
        testing::SetFormLoadFault({});
        QVERIFY(thrown);
    }

    void iconIsLoadedRightAfterTheFirstPaint() {
        TwoButtonForm f;
        int loads = 0;
        f.form.SetIcon([&loads] {
            ++loads;
            QPixmap picture(32, 32);
            picture.fill(Qt::red);
            return QIcon(picture);
        });
        QCOMPARE(loads, 0); // nothing is decoded while the window is being built
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QTRY_COMPARE(loads, 1);
        QVERIFY(!f.form.windowIcon().isNull());
        f.form.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(loads, 1);
    }

    void iconAskedForBeforeShowingIsLoadedAtOnce() {
        TwoButtonForm f;
        int loads = 0;
        f.form.SetIcon([&loads] {
            ++loads;
            QPixmap picture(16, 16);
            picture.fill(Qt::blue);
            return QIcon(picture);
        });
        QVERIFY(!f.form.Icon().isNull());
        QCOMPARE(loads, 1);
    }

    void clickFromCodeIgnoresEnabled() {
        TwoButtonForm f;
        int clicks = 0;
        f.first->OnClick = [&](TObject* sender) {
            QCOMPARE(sender, static_cast<TObject*>(f.first));
            ++clicks;
        };
        f.first->SetEnabled(false);
        f.first->SetVisible(false);
        f.first->Click();
        QCOMPARE(clicks, 1);
        f.first->click(); // Qt's own click refuses a disabled button
        QCOMPARE(clicks, 1);
    }

    void clickErrorsPropagateToTheCaller() {
        TwoButtonForm f;
        f.first->OnClick = [](TObject*) { throw EOverflow(messages::Overflow); };
        QVERIFY_THROWS_EXCEPTION(EOverflow, f.first->Click());
        QVERIFY(boxes.empty());
    }

    void disablingOrHidingTheFocusedControlFocusesTheForm_data() {
        QTest::addColumn<bool>("hide");
        QTest::newRow("disabled") << false;
        QTest::newRow("hidden") << true;
    }

    void disablingOrHidingTheFocusedControlFocusesTheForm() {
        QFETCH(bool, hide);
        TwoButtonForm f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.first->setFocus();
        if (hide) {
            f.first->SetVisible(false);
        } else {
            f.first->SetEnabled(false);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&f.form));
        QVERIFY(f.form.ActiveControl() == nullptr);
        // An unfocused control changes nothing.
        f.second->SetEnabled(false);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&f.form));
    }

    void timerCounterIsMonotonicMilliseconds() {
        SystemTimerServices timer;
        const std::uint64_t before = MonotonicMs();
        const Tick reading = timer.timeGetTime();
        const std::uint64_t after = MonotonicMs();
        const auto low = static_cast<Tick>(before);
        QVERIFY(static_cast<Tick>(reading - low) <= static_cast<Tick>(after - before));
    }

    void wallClockIsLocalTimeWithMilliseconds() {
        SystemTimerServices timer;
        for (int attempt = 0; attempt < 5; ++attempt) {
            const std::time_t before = std::time(nullptr);
            const TSystemTime reading = timer.GetLocalTime();
            const std::time_t after = std::time(nullptr);
            if (before != after) {
                continue; // a second boundary passed; read again
            }
            std::tm local{};
            localtime_r(&before, &local);
            QCOMPARE(int(reading.wYear), local.tm_year + 1900);
            QCOMPARE(int(reading.wMonth), local.tm_mon + 1);
            QCOMPARE(int(reading.wDay), local.tm_mday);
            QCOMPARE(int(reading.wHour), local.tm_hour);
            QCOMPARE(int(reading.wMinute), local.tm_min);
            QCOMPARE(int(reading.wSecond), std::min(local.tm_sec, 59));
            QVERIFY(reading.wMilliseconds < 1000);
            return;
        }
        QFAIL("the clock never stayed within one second");
    }

    void periodRequestsAreCounted() {
        SystemTimerServices timer;
        timer.timeBeginPeriod(1);
        timer.timeBeginPeriod(1);
        QCOMPARE(timer.OutstandingPeriodRequests(), 2);
        timer.timeEndPeriod(1);
        QCOMPARE(timer.OutstandingPeriodRequests(), 1);
        timer.timeEndPeriod(1);
        timer.timeEndPeriod(1); // an unmatched release is refused
        QCOMPARE(timer.OutstandingPeriodRequests(), 0);
    }
};

QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
