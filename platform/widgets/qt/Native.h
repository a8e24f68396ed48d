#pragma once
// The Qt backend's peers of the layer's objects and the conversions between
// the layer's value types and Qt's. Private to the backend.

#include "platform/widgets/Backend.h"
#include "platform/widgets/Types.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <string_view>

namespace quendal {

class TForm;
class FormWidget;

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
    std::unique_ptr<FormWidget> widget_;
};

/** @brief The Qt application the layer made (none when a test made its own). */
class NativeApplication {
public:
    std::unique_ptr<QApplication> ownedQtApplication;
    QPointer<QObject> localeWatcher;
};

/** @brief A UTF-16 view as a QString. */
QString ToQString(std::u16string_view text);

/** @brief The colour a TColor stands for in the given palette. */
QColor ColorOf(TColor color, const QPalette& palette);

/** @brief The Qt font of a layer font (face, pixel height, weight, smoothing). */
QFont ToQFont(const TFont& font);

/** @brief The container widget of a control's parent: the control's, or the form's. */
QWidget& ContainerWidget(const TForm& form, const class TControl* parent);

/** @brief The virtual-key code of a Qt key; 0 for keys without one. */
std::uint16_t VirtualKeyFromQt(int qtKey);

/** @brief The shift state of Qt keyboard modifiers and mouse buttons. */
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

} // namespace quendal
