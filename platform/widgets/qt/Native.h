#pragma once
// The Qt backend's peers of the layer's objects. Private to the backend.

#include "platform/widgets/Backend.h"
#include "platform/widgets/Types.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace quendal {

class TForm;
namespace qt {
class FormWidget;
} // namespace qt

/** @brief A control's Qt widget, owned by the control (and parented to its container). */
class NativeControl {
public:
    /** @brief Takes the widget the control made. */
    explicit NativeControl(QWidget* widget) : widget_(widget) {}
    ~NativeControl() { delete widget_.data(); }
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    /** @brief The control's widget. */
    [[nodiscard]] QWidget& Widget() const { return *widget_; }

private:
    QPointer<QWidget> widget_;
};

/** @brief A form's top-level widget, owned by the form. */
class NativeForm {
public:
    /** @brief Makes the top-level widget of the form. */
    explicit NativeForm(TForm& form);
    ~NativeForm();
    NativeForm(const NativeForm&) = delete;
    NativeForm& operator=(const NativeForm&) = delete;

    /** @brief The form's top-level widget. */
    [[nodiscard]] QWidget& Widget() const;

private:
    std::unique_ptr<qt::FormWidget> widget_;
};

/** @brief The Qt application the layer made (none when a test made its own). */
class NativeApplication {
public:
    std::unique_ptr<QApplication> ownedQtApplication;
    QPointer<QObject> localeWatcher;
};

} // namespace quendal
