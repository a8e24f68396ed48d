// The controls on Qt widgets: QLabel, QPushButton, our own LineEdit and QGroupBox.

#include "platform/widgets/Controls.h"

#include "platform/widgets/Dispatch.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/InputEventScope.h"
#include "platform/widgets/TimerServices.h"
#include "platform/widgets/qt/Colors.h"
#include "platform/widgets/qt/Fonts.h"
#include "platform/widgets/qt/InputEvents.h"
#include "platform/widgets/qt/LineEdit.h"
#include "platform/widgets/qt/Native.h"
#include "platform/widgets/qt/Strings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace quendal {

namespace {

// Gives the horizontal flag alone; the callers add the vertical one, since Qt's setAlignment
// replaces both.
Qt::Alignment HorizontalAlignment(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight;
    case TAlignment::taCenter:
        return Qt::AlignHCenter;
    case TAlignment::taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

// The cast is unchecked: W must be the class MakeNative made for this control or a base of it, as
// QPushButton is for ButtonWidget, and the native peer must already be attached.
template <class W> W& As(const TControl& control) {
    return static_cast<W&>(control.Native().Widget());
}

// The container widget of a control's parent: the control's, or the form's.
QWidget& ContainerWidget(const TForm& form, const TControl* parent) {
    return parent == nullptr ? form.Native().Widget() : parent->Native().Widget();
}

// Giving the container as Qt parent places the widget inside it, so a control in a group box
// moves, hides and is disabled together with the group.
template <class W> W* Make(const TForm& form, const TControl* parent) {
    return new W(&ContainerWidget(form, parent)); // owned by the control's peer
}

// A push button whose click by the mouse happens at the time of the release that completes it.
class ButtonWidget final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The counter is read first, next to the event's own time stamp, before any handling takes
    // time. The scope then lasts through the base call, which emits clicked and so runs Click
    // inside it. A click by the keyboard does not pass here and gets no such scope.
    void mouseReleaseEvent(QMouseEvent* event) override {
        const Tick counter = CounterNow();
        const InputEventScope scope(qt::StampedTime(*event), counter);
        QPushButton::mouseReleaseEvent(event);
    }
};

} // namespace

// Deleting needs the complete type of NativeControl; with a forward declaration alone its
// destructor might not run.
void NativeControlDeleter::operator()(NativeControl* native) const noexcept {
    delete native;
}

TControl::~TControl() = default;

// The position counts from the parent's widget, the group box or the form, not from the screen. Qt
// keeps the size within the widget's minimum and maximum, so Width and Height can differ from what
// was asked.
void TControl::SetBounds(int left, int top, int width, int height) {
    native_->Widget().setGeometry(left, top, width, height);
}

int TControl::Left() const {
    return native_->Widget().x();
}

int TControl::Top() const {
    return native_->Widget().y();
}

int TControl::Width() const {
    return native_->Widget().width();
}

int TControl::Height() const {
    return native_->Widget().height();
}

void TControl::SetNativeVisible(bool visible) {
    native_->Widget().setVisible(visible);
}

// Reads the control's own flag, not whether it is on the screen: a control not hidden itself
// counts as visible even while its form is not shown yet, where isVisible would say false.
bool TControl::Visible() const {
    return !native_->Widget().isHidden();
}

void TControl::SetNativeEnabled(bool enabled) {
    native_->Widget().setEnabled(enabled);
}

// Unlike Visible, this depends on the parents too: a control in a disabled group box reads as
// disabled even after SetNativeEnabled(true).
bool TControl::Enabled() const {
    return native_->Widget().isEnabled();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    QWidget& widget = native_->Widget();
    widget.setFont(qt::ToQFont(font));
    QPalette colours = widget.palette();
    const QColor colour = qt::ColorOf(font.Color, colours);
    // The disabled group keeps the style's grey: a disabled control shows its text greyed.
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        // The role that text is drawn with depends on the widget: QLabel uses WindowText, Qt's
        // text inputs use Text. Both are set so that one method serves the different controls.
        colours.setColor(group, QPalette::WindowText, colour);
        colours.setColor(group, QPalette::Text, colour);
    }
    widget.setPalette(colours);
}

TSize TextExtent(const TFont& font, std::u16string_view text) {
    // The font a widget with this font would have: what the font leaves open, the
    // application's font decides.
    const QFont qfont = qt::ToQFont(font).resolve(QApplication::font());
    // The width is the advance, where a following text would start, not the extent of the ink. The
    // height comes from the font alone, so an empty text measures 0 wide but still one cell high.
    return {QFontMetrics(qfont).horizontalAdvance(qt::ToQString(text)), qt::CellHeight(qfont)};
}

bool TControl::Focused() const {
    const QWidget& widget = native_->Widget();
    // Asks for the window's focus widget rather than hasFocus, so the answer stays true while
    // another window is active.
    return widget.window()->focusWidget() == &widget;
}

void TControl::SetFocus(TFocusReason reason) {
    // The widget receives the reason in its focus event and can tell arrival by the keyboard from
    // a focus set otherwise.
    native_->Widget().setFocus(reason == TFocusReason::Keyboard ? Qt::TabFocusReason
                                                                : Qt::OtherFocusReason);
}

namespace {

// Qt makes no native window for a widget before its window is shown: a widget is made and
// then set up.
void ApplySetup(TControl& control, const TControlSetup& setup) {
    control.SetFont(setup.Font);
    const TBounds& bounds = setup.Bounds;
    control.SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

} // namespace

// Attach has to come before ApplySetup and the setters, which reach the widget through the native
// peer. The font comes before the colour: SetColor starts from the palette that SetFont left and
// changes only the background in it.
void TLabel::MakeNative(const TControlSetup& setup) {
    auto* label = Make<QLabel>(Form(), Parent());
    // Plain text only: a caption is never interpreted as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setFocusPolicy(Qt::NoFocus);
    Attach(NativeControlPtr(new NativeControl(label)));
    ApplySetup(*this, setup);
    SetCaption(setup.Text);
    SetAlignment(setup.Alignment);
    if (setup.ParentColor) {
        SetParentColor();
    } else {
        SetColor(setup.Color);
    }
}

void TLabel::SetCaption(std::u16string_view caption) {
    As<QLabel>(*this).setText(qt::ToQString(caption));
}

std::u16string TLabel::Caption() const {
    return qt::FromQString(As<QLabel>(*this).text());
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    // QLabel would centre its text vertically by default, so the top flag goes along with each
    // change.
    As<QLabel>(*this).setAlignment(HorizontalAlignment(alignment) | Qt::AlignTop);
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    auto& label = As<QLabel>(*this);
    QPalette colours = label.palette();
    colours.setColor(QPalette::Window, qt::ColorOf(color, colours));
    label.setPalette(colours);
    // A child widget does not paint its palette's background by itself; without this the colour
    // would be set but not seen.
    label.setAutoFillBackground(true);
}

// The label stops filling its background, so the parent's shows through. The stored colour and the
// palette stay as they were, and SetColor turns the filling on again.
void TLabel::SetParentColor() {
    parentColor_ = true;
    As<QLabel>(*this).setAutoFillBackground(false);
}

// The click handler is connected with the button as its context, so the connection ends with the
// widget and cannot call a control whose button is gone.
void TButton::MakeNative(const TControlSetup& setup) {
    auto* button = Make<ButtonWidget>(Form(), Parent());
    // In a dialog an auto-default button would answer Enter when focused or next in line; here
    // neither default role is taken.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    // QAbstractButton::click() would ignore a disabled button; Click never does.
    QObject::connect(button, &QPushButton::clicked, button,
                     [this] { GuardedCall(this, [this] { Click(); }); });
    Attach(NativeControlPtr(new NativeControl(button)));
    ApplySetup(*this, setup);
    SetCaption(setup.Text);
}

void TButton::SetCaption(std::u16string_view caption) {
    // Qt reads an ampersand as the mark of a shortcut: "&Start" shows Start and answers Alt+S,
    // while Caption still returns the ampersand.
    As<QPushButton>(*this).setText(qt::ToQString(caption));
}

std::u16string TButton::Caption() const {
    return qt::FromQString(As<QPushButton>(*this).text());
}

// The text and the alignment are set last, once the peer is attached and the font and bounds are
// in place.
void TEdit::MakeNative(const TControlSetup& setup) {
    auto* edit = Make<qt::LineEdit>(Form(), Parent()); // no length limit, no filter
    Attach(NativeControlPtr(new NativeControl(edit)));
    ApplySetup(*this, setup);
    SetText(setup.Text);
    SetAlignment(setup.Alignment);
}

std::u16string TEdit::Text() const {
    return qt::FromQString(As<qt::LineEdit>(*this).Text());
}

void TEdit::SetText(std::u16string_view text) {
    As<qt::LineEdit>(*this).SetText(qt::ToQString(text));
}

void TEdit::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    As<qt::LineEdit>(*this).SetAlignment(HorizontalAlignment(alignment) | Qt::AlignVCenter);
}

// The group's widget becomes the Qt parent of the controls made inside it, so it must be made
// before them.
void TGroupBox::MakeNative(const TControlSetup& setup) {
    auto* group = Make<QGroupBox>(Form(), Parent());
    group->setFocusPolicy(Qt::NoFocus);
    Attach(NativeControlPtr(new NativeControl(group)));
    ApplySetup(*this, setup);
    SetCaption(setup.Text);
}

void TGroupBox::SetCaption(std::u16string_view caption) {
    As<QGroupBox>(*this).setTitle(qt::ToQString(caption));
}

std::u16string TGroupBox::Caption() const {
    return qt::FromQString(As<QGroupBox>(*this).title());
}

} // namespace quendal
