#include "platform/widgets/Form.h"

#include "platform/runtime/SysUtils.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Dispatch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>

namespace quendal {

namespace {

bool IsTab(const QKeyEvent& key) {
    const auto blocking = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
           (key.modifiers() & blocking) == 0;
}

bool IsBackward(const QKeyEvent& key) {
    return key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier);
}

bool IsPlainEnter(const QKeyEvent& key) {
    const auto blocking = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           (key.modifiers() & blocking) == 0;
}

int ArrowDirection(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return 1;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return -1;
    default:
        return 0;
    }
}

// Siblings by TabOrder (stable, so creation order breaks ties), each container followed
// by its own children.
void AppendTabCycle(const QWidget* parent, const std::vector<TControl*>& all,
                    std::vector<TControl*>& cycle) {
    std::vector<TControl*> siblings;
    std::copy_if(all.begin(), all.end(), std::back_inserter(siblings),
                 [parent](TControl* c) { return c->Widget().parentWidget() == parent; });
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TControl* control : siblings) {
        cycle.push_back(control);
        AppendTabCycle(&control->Widget(), all, cycle);
    }
}

} // namespace

QIcon LoadIconFiles(const QString& pattern, std::initializer_list<int> sizes) {
    QIcon icon;
    for (const int size : sizes) {
        const QString path = pattern.arg(size);
        if (QFile::exists(path)) {
            icon.addFile(path, QSize(size, size));
        }
    }
    return icon;
}

TForm::TForm() : QWidget(nullptr, Qt::Window) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // The form takes the focus only when a control hands it over, never by click or Tab.
    setFocusPolicy(Qt::NoFocus);
    SetColor(TColor::clBtnFace);
}

TForm::~TForm() {
    if (filteredWindow_ != nullptr) {
        filteredWindow_->removeEventFilter(this);
    }
    if (TApplication* application = TApplication::Current()) {
        application->FormDestroyed(this);
    }
}

void TForm::SetCaption(std::u16string_view caption) {
    setWindowTitle(ToQString(caption));
}

std::u16string TForm::Caption() const {
    return windowTitle().toStdU16String();
}

void TForm::SetClientSize(int width, int height) {
    resize(width, height);
}

void TForm::SetColor(TColor color) {
    color_ = color;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColorOf(color, colours));
    setPalette(colours);
    setAutoFillBackground(true);
}

void TForm::SetIcon(std::function<QIcon()> load) {
    loadIcon_ = std::move(load);
    if (iconApplied_) {
        iconApplied_ = false;
        ApplyPendingIcon();
    }
}

QIcon TForm::Icon() {
    ApplyPendingIcon();
    return windowIcon();
}

// Reading and converting the icon images takes several milliseconds: done before the first
// paint, it would hold back the window's first appearance.
void TForm::ApplyPendingIcon() {
    if (!iconApplied_) {
        iconApplied_ = true;
        if (loadIcon_) {
            setWindowIcon(loadIcon_());
        }
    }
}

void TForm::timerEvent(QTimerEvent* event) {
    if (event->timerId() == iconTimer_.timerId()) {
        iconTimer_.stop();
        ApplyPendingIcon();
        return;
    }
    QWidget::timerEvent(event);
}

void TForm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!iconApplied_ && !iconTimer_.isActive()) {
        iconTimer_.start(0, this);
    }
}

void TForm::AddControl(TControl& control) {
    controls_.push_back(&control);
}

TControl* TForm::FindControl(const QString& name) const {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [&name](TControl* c) { return c->Name() == name; });
    return found == controls_.end() ? nullptr : *found;
}

void TForm::ThrowMissingControl(const char* name) {
    // The same failure as a form whose stored description lacks a part.
    throw Exception(FormatMessage(messages::ResourceNotFound, FromUtf8(name)));
}

std::vector<TControl*> TForm::TabCycle() const {
    std::vector<TControl*> cycle;
    AppendTabCycle(this, controls_, cycle);
    return cycle;
}

TControl* TForm::ActiveControl() const {
    const QWidget* focus = focusWidget();
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [focus](TControl* c) { return &c->Widget() == focus; });
    return found == controls_.end() ? nullptr : *found;
}

void TForm::SelectNext(bool forward, Qt::FocusReason reason) {
    Step(ActiveControl(), forward, reason);
}

void TForm::Step(TControl* from, bool forward, Qt::FocusReason reason) {
    const auto cycle = TabCycle();
    if (cycle.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(cycle.size());
    const auto at = std::find(cycle.begin(), cycle.end(), from) - cycle.begin();
    // From the form itself (at == count) forward starts at the first control, backward at
    // the last one.
    std::ptrdiff_t index = at == count ? (forward ? -1 : count) : at;
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = ((index + (forward ? 1 : -1)) % count + count) % count;
        if (cycle[static_cast<std::size_t>(index)]->CanTakeFocus()) {
            cycle[static_cast<std::size_t>(index)]->Widget().setFocus(reason);
            return;
        }
    }
}

void TForm::AfterConstruction() {
    if (created_) {
        return;
    }
    created_ = true;
    if (OnCreate) {
        GuardedCall(this, [this] { OnCreate(this); });
    }
}

void TForm::Close() {
    close();
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) {
        // Qt restores the last focused widget after this event; when that was the form itself
        // or nothing, the first control that can take the focus gets it instead.
        FocusFirstOnActivation();
    }
    return handled;
}

void TForm::FocusFirstOnActivation() {
    const TControl* last = ActiveControl();
    if (last == nullptr || !last->Enabled() || !last->Visible()) {
        Step(nullptr, true, Qt::ActiveWindowFocusReason);
    }
}

void TForm::showEvent(QShowEvent* event) {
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
    }
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == filteredWindow_ && event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (HandleDialogKey(key) || PreviewKey(key)) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm::HandleDialogKey(const QKeyEvent& key) {
    if (IsTab(key)) {
        const bool forward = !IsBackward(key);
        SelectNext(forward, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    auto* button = dynamic_cast<TButton*>(ActiveControl());
    if (button == nullptr) {
        return false;
    }
    if (const int direction = ArrowDirection(key.key()); direction != 0) {
        Step(button, direction > 0, direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (IsPlainEnter(key)) {
        GuardedCall(button, [button] { button->Click(); });
        return true;
    }
    return false;
}

bool TForm::PreviewKey(const QKeyEvent& key) {
    if (!KeyPreview || !OnKeyDown) {
        return false;
    }
    std::uint16_t virtualKey = VirtualKeyFromQt(key.key());
    const TShiftState shift = ShiftStateFromQt(key.modifiers(), QApplication::mouseButtons());
    GuardedCall(this, [&] { OnKeyDown(this, virtualKey, shift); });
    // A handler that clears the key keeps it from the focused control.
    return virtualKey == 0 && VirtualKeyFromQt(key.key()) != 0;
}

void TForm::closeEvent(QCloseEvent* event) {
    event->accept();
    if (TApplication* application = TApplication::Current();
        application != nullptr && application->MainForm() == this) {
        application->Terminate();
    }
}

} // namespace quendal
