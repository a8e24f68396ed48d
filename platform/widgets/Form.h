#pragma once
// The form: a top-level window holding controls, with key preview, dialog
// navigation and the focus rules the handlers rely on.

#include "platform/widgets/Controls.h"
#include "platform/widgets/Types.h"

#include <QBasicTimer>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QKeyEvent;
class QWindow;

namespace quendal {

/** @brief An icon made of the files that exist among pattern.arg(size) for each size. */
QIcon LoadIconFiles(const QString& pattern, std::initializer_list<int> sizes);

/** @brief A top-level, sizeable window with a system menu, minimise, maximise and close. */
class TForm : public QWidget {
public:
    /** @brief An empty form; the system chooses where it first appears. */
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    /** @brief Sets the title-bar text. */
    void SetCaption(std::u16string_view caption);
    /** @brief The title-bar text. */
    [[nodiscard]] std::u16string Caption() const;

    /** @brief Sets the client area's size. */
    void SetClientSize(int width, int height);
    /** @brief Width of the client area. */
    [[nodiscard]] int ClientWidth() const { return width(); }
    /** @brief Height of the client area. */
    [[nodiscard]] int ClientHeight() const { return height(); }

    /** @brief Fills the client area with the colour. */
    void SetColor(TColor color);
    /** @brief The client area's colour. */
    [[nodiscard]] TColor Color() const { return color_; }

    /** @brief Sets the window's own icon (title bar and taskbar) from a loader that runs right
     *  after the window's first paint, so that decoding the images never delays it. */
    void SetIcon(std::function<QIcon()> load);
    /** @brief The window's own icon, loading it now if that has not happened yet. */
    QIcon Icon();

    /** @brief Registers a control built on this form, in creation order. */
    void AddControl(TControl& control);
    /** @brief Every control in creation order. */
    [[nodiscard]] const std::vector<TControl*>& Controls() const { return controls_; }
    /** @brief The control of that name, or nullptr. */
    [[nodiscard]] TControl* FindControl(const QString& name) const;
    /** @brief The control of that name and class; throws when the layout lacks it. */
    template <class T> [[nodiscard]] T& Control(const char* name) const {
        auto* control = dynamic_cast<T*>(FindControl(QString::fromLatin1(name)));
        if (control == nullptr) {
            ThrowMissingControl(name);
        }
        return *control;
    }
    /** @brief The controls in Tab order (siblings by TabOrder, containers in place). */
    [[nodiscard]] std::vector<TControl*> TabCycle() const;
    /** @brief The focused control, or nullptr when the form itself or nothing has the focus. */
    [[nodiscard]] TControl* ActiveControl() const;
    /** @brief Moves the focus to the next (or previous) control that can take it. */
    void SelectNext(bool forward, Qt::FocusReason reason);

    /** @brief Runs OnCreate once; the creator calls it after the form is fully built. */
    void AfterConstruction();
    /** @brief Closes the form; closing the main form ends the application. */
    void Close();

    /** @brief When true, every key-down reaches OnKeyDown before the focused control. */
    bool KeyPreview = false;
    /** @brief Runs once after the form and its controls are built, before it is shown. */
    TNotifyEvent OnCreate;
    /** @brief The form's key-down handler (see KeyPreview). */
    TKeyEvent OnKeyDown;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    [[noreturn]] static void ThrowMissingControl(const char* name);
    bool HandleDialogKey(const QKeyEvent& key);
    bool PreviewKey(const QKeyEvent& key);
    void FocusFirstOnActivation();
    void ApplyPendingIcon();
    void Step(TControl* from, bool forward, Qt::FocusReason reason);

    std::vector<TControl*> controls_;
    QPointer<QWindow> filteredWindow_;
    std::function<QIcon()> loadIcon_;
    bool iconApplied_ = false;
    QBasicTimer iconTimer_;
    TColor color_ = TColor::clBtnFace;
    bool created_ = false;
};

} // namespace quendal
