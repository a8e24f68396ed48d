// The form on a top-level QWidget: its window, colours, font, icon, focus,
// and the one place where every key-down of the window is seen.

#include "platform/widgets/Form.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/InputEventScope.h"
#include "platform/widgets/TimerServices.h"
#include "platform/widgets/qt/Colors.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/Icons.h"
#include "platform/widgets/qt/InputEvents.h"
#include "platform/widgets/qt/KeyMap.h"
#include "platform/widgets/qt/Native.h"
#include "platform/widgets/qt/Strings.h"

#include <QApplication>
#include <QBasicTimer>
#include <QCloseEvent>
#include <QFontInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QTimerEvent>
#include <QWindow>
#include <cmath>
#include <string>

namespace quendal {
namespace qt {

/** @brief The form's top-level widget: forwards the window's events to the form. */
class FormWidget final : public QWidget {
public:
    explicit FormWidget(TForm& form) : QWidget(nullptr, Qt::Window), form_(form) {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        // The form takes the focus only when a control hands it over, never by click or Tab.
        setFocusPolicy(Qt::NoFocus);
    }
    ~FormWidget() override {
        if (filteredWindow_ != nullptr) {
            filteredWindow_->removeEventFilter(this);
        }
    }
    FormWidget(const FormWidget&) = delete;
    FormWidget& operator=(const FormWidget&) = delete;

    void SetIcon(std::string_view resourceName) {
        iconResource_ = resourceName;
        iconApplied_ = false;
        if (isVisible() && !iconTimer_.isActive()) {
            iconTimer_.start(0, this);
        }
    }

    // Reading and converting the icon images takes several milliseconds: done before the
    // first paint, it would hold back the window's first appearance.
    void ApplyPendingIcon() {
        if (iconApplied_) {
            return;
        }
        iconApplied_ = true;
        if (!iconResource_.empty()) {
            setWindowIcon(qt::ResourceIcon(iconResource_));
        }
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::WindowActivate) {
            // Qt restores the last focused widget after this event; when that was the form
            // itself or nothing, the first control that can take the focus gets it instead.
            form_.FocusFirstOnActivation();
        }
        return handled;
    }

    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (isMinimized()) {
            ApplyPendingIcon(); // nothing is painted while minimized; the taskbar needs it now
        }
        // Every key of the window passes its QWindow once, before Qt picks the receiving
        // widget: the one place where navigation and preview see each key-down exactly once.
        QWindow* window = windowHandle();
        if (window != nullptr && window != filteredWindow_) {
            if (filteredWindow_ != nullptr) {
                filteredWindow_->removeEventFilter(this);
            }
            window->installEventFilter(this);
            filteredWindow_ = window;
            keyPresses_.Watch(*window);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == filteredWindow_ && event->type() == QEvent::KeyPress) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            TShiftState shift = qt::ShiftStateFromQt(key.modifiers(), QApplication::mouseButtons());
            if (key.key() == Qt::Key_Backtab) {
                shift.Include(TShiftFlag::ssShift);
            }
            // Whatever the key starts (Escape pressing Start or Stop, Enter a button) takes the
            // key's own time as its counter reading.
            const Tick counter = CounterNow();
            const InputEventScope scope(keyPresses_.TimeOf(key, counter), counter);
            if (form_.DispatchKeyDown(qt::VirtualKeyFromQt(key.key()), shift)) {
                return true;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (!iconApplied_ && !iconTimer_.isActive()) {
            iconTimer_.start(0, this);
        }
    }

    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() == iconTimer_.timerId()) {
            iconTimer_.stop();
            ApplyPendingIcon();
            return;
        }
        QWidget::timerEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        event->accept();
        form_.Closed();
    }

private:
    TForm& form_;
    QPointer<QWindow> filteredWindow_;
    qt::KeyPressRecorder keyPresses_;
    std::string iconResource_;
    bool iconApplied_ = true;
    QBasicTimer iconTimer_;
};

} // namespace qt

NativeForm::NativeForm(TForm& form) : widget_(std::make_unique<qt::FormWidget>(form)) {}

NativeForm::~NativeForm() = default;

void NativeFormDeleter::operator()(NativeForm* native) const noexcept {
    delete native;
}

QWidget& NativeForm::Widget() const {
    return *widget_;
}

namespace {

qt::FormWidget& WidgetOf(const TForm& form) {
    return static_cast<qt::FormWidget&>(form.Native().Widget());
}

} // namespace

TForm::TForm() : native_(new NativeForm(*this)) {
    SetColor(TColor::clBtnFace);
}

void TForm::SetCaption(std::u16string_view caption) {
    native_->Widget().setWindowTitle(qt::ToQString(caption));
}

std::u16string TForm::Caption() const {
    return native_->Widget().windowTitle().toStdU16String();
}

void TForm::SetClientSize(int width, int height) {
    native_->Widget().resize(width, height);
}

int TForm::ClientWidth() const {
    return native_->Widget().width();
}

int TForm::ClientHeight() const {
    return native_->Widget().height();
}

void TForm::SetColor(TColor color) {
    color_ = color;
    QWidget& widget = native_->Widget();
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, qt::ColorOf(color, colours));
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

void TForm::SetFont(const TFont& font) {
    font_ = font;
    native_->Widget().setFont(qt::ToQFont(font));
}

int TForm::TextHeight() const {
    // A single line of text is one cell high whatever its characters.
    return qt::CellHeight(native_->Widget().font());
}

bool TForm::FaceAvailable(std::u16string_view face) {
    return QFontInfo(QFont(qt::ToQString(face))).family() == qt::ToQString(face);
}

int TForm::ScreenPixelsPerInch() {
    constexpr int DesignPixelsPerInch = 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? DesignPixelsPerInch
                             : static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
}

void TForm::SetIcon(std::string_view resourceName) {
    WidgetOf(*this).SetIcon(resourceName);
}

bool TForm::FormFocused() const {
    const QWidget& widget = native_->Widget();
    return widget.focusWidget() == &widget;
}

void TForm::FocusForm() {
    native_->Widget().setFocus(Qt::OtherFocusReason);
}

void TForm::Show(TShowState state) {
    QWidget& widget = native_->Widget();
    switch (state) {
    case TShowState::Maximized:
        widget.showMaximized();
        break;
    case TShowState::Minimized:
        widget.setAttribute(Qt::WA_ShowWithoutActivating);
        widget.showMinimized();
        break;
    case TShowState::Normal:
        widget.show();
        break;
    }
}

bool TForm::Visible() const {
    return native_->Widget().isVisible();
}

TShowState TForm::WindowState() const {
    const QWidget& widget = native_->Widget();
    if (widget.isMinimized()) {
        return TShowState::Minimized;
    }
    return widget.isMaximized() ? TShowState::Maximized : TShowState::Normal;
}

void TForm::Close() {
    native_->Widget().close();
}

} // namespace quendal
