#pragma once
// The controls the window is made of, each a Qt widget with the properties
// and events the form's handlers use.

#include "platform/widgets/Types.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <string_view>

namespace quendal {

/** @brief The colour a TColor stands for in the given palette. */
QColor ColorOf(TColor color, const QPalette& palette);

/** @brief What every control shares: bounds, visibility, enabled state, tab order. */
class TControl {
public:
    /** @brief Binds the control to the widget that is its window. */
    explicit TControl(QWidget& widget);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    /** @brief The control's widget. */
    [[nodiscard]] QWidget& Widget() const { return widget_; }
    /** @brief The control's name in the layout. */
    [[nodiscard]] QString Name() const { return widget_.objectName(); }

    /** @brief Places the control in its parent's client area. */
    void SetBounds(int left, int top, int width, int height);
    /** @brief Left edge in the parent's client area. */
    [[nodiscard]] int Left() const { return widget_.x(); }
    /** @brief Top edge in the parent's client area. */
    [[nodiscard]] int Top() const { return widget_.y(); }
    /** @brief Width in pixels. */
    [[nodiscard]] int Width() const { return widget_.width(); }
    /** @brief Height in pixels. */
    [[nodiscard]] int Height() const { return widget_.height(); }

    /** @brief Shows or hides the control at once; a focused control hands the focus to its
     *  window first. */
    void SetVisible(bool visible);
    /** @brief The control's own visible flag (true even while its window is hidden). */
    [[nodiscard]] bool Visible() const { return !widget_.isHidden(); }

    /** @brief Enables or disables the control at once; a focused control hands the focus to
     *  its window first, so no other control receives it. */
    void SetEnabled(bool enabled);
    /** @brief The control's enabled flag. */
    [[nodiscard]] bool Enabled() const { return widget_.isEnabled(); }

    /** @brief Position among its siblings in the Tab cycle. */
    void SetTabOrder(int order) { tabOrder_ = order; }
    /** @brief Position among its siblings in the Tab cycle; -1 for none. */
    [[nodiscard]] int TabOrder() const { return tabOrder_; }
    /** @brief Whether Tab may stop on the control. */
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
    /** @brief Whether Tab may stop on the control. */
    [[nodiscard]] bool TabStop() const { return tabStop_; }

    /** @brief True when keyboard navigation may move the focus here now. */
    [[nodiscard]] bool CanTakeFocus() const;
    /** @brief True when the control is its window's focused widget. */
    [[nodiscard]] bool Focused() const;

private:
    void HandFocusToWindow();

    QWidget& widget_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
};

/** @brief A one-line text label drawn from the top of its box. */
class TLabel final : public QLabel, public TControl {
public:
    /** @brief An empty, left-aligned label. */
    explicit TLabel(QWidget* parent);

    /** @brief Sets the shown text; it repaints at once. */
    void SetCaption(std::u16string_view caption);
    /** @brief The shown text. */
    [[nodiscard]] std::u16string Caption() const;

    /** @brief Left or right alignment inside the box. */
    void SetAlignment(TAlignment alignment);
    /** @brief The alignment inside the box. */
    [[nodiscard]] TAlignment Alignment() const { return alignment_; }

    /** @brief Whether the box follows the text (see AdjustBounds). */
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    /** @brief Whether the box follows the text. */
    [[nodiscard]] bool AutoSize() const { return autoSize_; }
    /** @brief Fits the box to the text in the label's font, keeping the left edge. */
    void AdjustBounds();
    /** @brief Widens the box to the text when the text is wider, so nothing is clipped. */
    void WidenToText();

    /** @brief Fills the box with an own colour (ParentColor false). */
    void SetColor(TColor color);
    /** @brief Draws on the parent's colour (ParentColor true). */
    void SetParentColor();
    /** @brief True while the label takes its parent's colour. */
    [[nodiscard]] bool ParentColor() const { return parentColor_; }
    /** @brief The label's own colour (meaningful when ParentColor is false). */
    [[nodiscard]] TColor Color() const { return color_; }

    /** @brief The text colour. */
    void SetFontColor(TColor color);

private:
    TAlignment alignment_ = TAlignment::taLeftJustify;
    TColor color_ = TColor::clBtnFace;
    bool autoSize_ = false;
    bool parentColor_ = true;
};

/** @brief A push button; OnClick runs when it is pressed. */
class TButton final : public QPushButton, public TControl {
public:
    /** @brief A button that is never a default or cancel button. */
    explicit TButton(QWidget* parent);

    /** @brief Sets the button's text. */
    void SetCaption(std::u16string_view caption);
    /** @brief The button's text. */
    [[nodiscard]] std::u16string Caption() const;

    /** @brief Presses the button from code: runs OnClick even when disabled or hidden. Errors
     *  raised by the handler propagate to the caller. */
    void Click();

    /** @brief The click handler. */
    TNotifyEvent OnClick;
};

/** @brief A single-line edit box. */
class TEdit final : public QLineEdit, public TControl {
public:
    /** @brief An empty, left-aligned edit box with no length limit. */
    explicit TEdit(QWidget* parent);

    /** @brief The current text, read at once. */
    [[nodiscard]] std::u16string Text() const;
    /** @brief Replaces the text. */
    void SetText(std::u16string_view text);

    /** @brief Left or right alignment of the text. */
    void SetAlignment(TAlignment alignment);
    /** @brief The text alignment. */
    [[nodiscard]] TAlignment Alignment() const { return alignment_; }

    /** @brief Whether the height follows the font (see AdjustHeight). */
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    /** @brief Whether the height follows the font. */
    [[nodiscard]] bool AutoSize() const { return autoSize_; }
    /** @brief Sets the height its font needs: one cell plus the sunken border. */
    void AdjustHeight();

private:
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool autoSize_ = false;
};

/** @brief A frame grouping controls; its children count from its top-left corner. */
class TGroupBox final : public QGroupBox, public TControl {
public:
    /** @brief A group box with no title that never takes the focus. */
    explicit TGroupBox(QWidget* parent);

    /** @brief Sets the title. */
    void SetCaption(std::u16string_view caption);
    /** @brief The title. */
    [[nodiscard]] std::u16string Caption() const;
};

/** @brief A UTF-16 view as a QString. */
QString ToQString(std::u16string_view text);

} // namespace quendal
