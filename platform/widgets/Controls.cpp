#include "platform/widgets/Controls.h"

#include "platform/widgets/Dispatch.h"
#include "platform/widgets/Fonts.h"

#include <QFontMetrics>
#include <limits>

namespace quendal {

namespace {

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

// A sunken edit border takes four pixels above and four below the text cell.
constexpr int EditBorderHeight = 8;

} // namespace

QString ToQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ColorOf(TColor color, const QPalette& palette) {
    switch (color) {
    case TColor::clBtnFace:
        return palette.color(QPalette::Active, QPalette::Button);
    case TColor::clWindow:
        return palette.color(QPalette::Active, QPalette::Base);
    case TColor::clWindowText:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case TColor::clRed:
        return {255, 0, 0};
    case TColor::clBlue:
        return {0, 0, 255};
    }
    return {};
}

TControl::TControl(QWidget& widget) : widget_(widget) {}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height) {
    widget_.setGeometry(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
    if (!visible) {
        HandFocusToWindow();
    }
    widget_.setVisible(visible);
}

void TControl::SetEnabled(bool enabled) {
    if (!enabled) {
        HandFocusToWindow();
    }
    widget_.setEnabled(enabled);
}

bool TControl::CanTakeFocus() const {
    return tabStop_ && widget_.isEnabled() && widget_.isVisibleTo(widget_.window());
}

bool TControl::Focused() const {
    return widget_.window()->focusWidget() == &widget_;
}

void TControl::HandFocusToWindow() {
    // Qt would move the focus on to the next widget; the window itself takes it instead,
    // so that no other control becomes focused behind the user's back.
    QWidget* window = widget_.window();
    QWidget* focus = window->focusWidget();
    if (focus != nullptr && (focus == &widget_ || widget_.isAncestorOf(focus))) {
        window->setFocus(Qt::OtherFocusReason);
    }
}

TLabel::TLabel(QWidget* parent) : QLabel(parent), TControl(static_cast<QWidget&>(*this)) {
    // Plain text only: a caption is never interpreted as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setFocusPolicy(Qt::NoFocus);
    QLabel::setAlignment(HorizontalAlignment(alignment_) | Qt::AlignTop);
}

void TLabel::SetCaption(std::u16string_view caption) {
    setText(ToQString(caption));
}

std::u16string TLabel::Caption() const {
    return text().toStdU16String();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    QLabel::setAlignment(HorizontalAlignment(alignment) | Qt::AlignTop);
}

void TLabel::AdjustBounds() {
    const QFontMetrics metrics(font());
    SetBounds(Left(), Top(), metrics.horizontalAdvance(text()), CellHeight(font()));
}

void TLabel::WidenToText() {
    const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
    if (textWidth > Width()) {
        SetBounds(Left(), Top(), textWidth, Height());
    }
}

void TLabel::SetColor(TColor color) {
    color_ = color;
    parentColor_ = false;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ColorOf(color, colours));
    setPalette(colours);
    setAutoFillBackground(true);
}

void TLabel::SetParentColor() {
    parentColor_ = true;
    setAutoFillBackground(false);
}

void TLabel::SetFontColor(TColor color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, ColorOf(color, colours));
    setPalette(colours);
}

TButton::TButton(QWidget* parent) : QPushButton(parent), TControl(static_cast<QWidget&>(*this)) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    SetTabStop(true);
    connect(this, &QPushButton::clicked, this, [this] { GuardedCall(this, [this] { Click(); }); });
}

void TButton::SetCaption(std::u16string_view caption) {
    setText(ToQString(caption));
}

std::u16string TButton::Caption() const {
    return text().toStdU16String();
}

void TButton::Click() {
    // Deliberately not QAbstractButton::click(), which ignores a disabled button.
    if (OnClick) {
        OnClick(this);
    }
}

TEdit::TEdit(QWidget* parent) : QLineEdit(parent), TControl(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    setFrame(true);
    setMaxLength(std::numeric_limits<int>::max()); // no length limit
    SetTabStop(true);
}

std::u16string TEdit::Text() const {
    return text().toStdU16String();
}

void TEdit::SetText(std::u16string_view text) {
    setText(ToQString(text));
}

void TEdit::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    QLineEdit::setAlignment(HorizontalAlignment(alignment) | Qt::AlignVCenter);
}

void TEdit::AdjustHeight() {
    SetBounds(Left(), Top(), Width(), CellHeight(font()) + EditBorderHeight);
}

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent), TControl(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::NoFocus);
    setTitle(QString());
}

void TGroupBox::SetCaption(std::u16string_view caption) {
    setTitle(ToQString(caption));
}

std::u16string TGroupBox::Caption() const {
    return title().toStdU16String();
}

} // namespace quendal
