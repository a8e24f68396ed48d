// The window driver on Qt: key and mouse events through the form's QWindow,
// as the window system delivers them, under the offscreen platform.

#include "tests/support/WindowDriver.h"

#include "platform/widgets/qt/Colors.h"
#include "platform/widgets/qt/LineEdit.h"
#include "platform/widgets/qt/Native.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace quendal::test {

namespace {

// Feeds keyboard, mouse, close and locale events to forms through Qt, and reads widget state back
// into plain structs for comparison. Keys go to the form's QWindow after virtual keys and shift
// flags have been translated, so Qt itself picks the focused widget, while clicks go straight to
// the control's widget. Labels and buttons are read from their properties, but an edit box is
// tried out through EditProbe, which puts it back afterwards. The two locale functions share
// startLocale: the first change fills it and the restore reads it.
struct KeyName {
    std::uint16_t virtualKey;
    Qt::Key qtKey;
};

// A key missing here falls through to the plain cast in QtKeyOf, so any key whose code differs
// between the two sets needs a row.
constexpr KeyName Keys[] = {
    {vk::Back, Qt::Key_Backspace}, {vk::Tab, Qt::Key_Tab},     {vk::Return, Qt::Key_Return},
    {vk::Escape, Qt::Key_Escape},  {vk::Space, Qt::Key_Space}, {vk::Left, Qt::Key_Left},
    {vk::Up, Qt::Key_Up},          {vk::Right, Qt::Key_Right}, {vk::Down, Qt::Key_Down},
};

Qt::Key QtKeyOf(std::uint16_t key, TShiftState shift) {
    // Qt treats Shift+Tab as a key of its own, so this test has to come before the table, which
    // would answer Key_Tab.
    if (key == vk::Tab && shift.Contains(TShiftFlag::ssShift)) {
        return Qt::Key_Backtab;
    }
    for (const KeyName& name : Keys) {
        if (name.virtualKey == key) {
            return name.qtKey;
        }
    }
    return static_cast<Qt::Key>(key); // letters and digits share their codes
}

Qt::KeyboardModifiers ModifiersOf(TShiftState shift) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, shift.Contains(TShiftFlag::ssShift));
    modifiers.setFlag(Qt::ControlModifier, shift.Contains(TShiftFlag::ssCtrl));
    modifiers.setFlag(Qt::AltModifier, shift.Contains(TShiftFlag::ssAlt));
    return modifiers;
}

// The handle is null until Qt has created the native window, so a form must have been shown before
// keys are sent to it.
QWindow* WindowOf(TForm& form) {
    return form.Native().Widget().windowHandle();
}

// Unset means that the locale was never changed; an empty string inside means that LC_ALL had no
// value at the first change.
std::optional<std::string> startLocale;

// QColor packs alpha into the top byte, which the mask drops: opaque 0xFF102030 becomes 0x102030.
Rgb ToRgb(const QColor& colour) {
    return static_cast<Rgb>(colour.rgb() & 0xFFFFFFU);
}

// Only the horizontal flags count, and whatever is neither right nor centred, justified text
// included, reads as left.
TAlignment AlignmentOf(Qt::Alignment alignment) {
    if (alignment.testFlag(Qt::AlignRight)) {
        return TAlignment::taRightJustify;
    }
    return alignment.testFlag(Qt::AlignHCenter) ? TAlignment::taCenter : TAlignment::taLeftJustify;
}

// An edit box tried with real input and rendered, enabled for the while; afterwards its text,
// selection and enabled state are as before (its undo history is cleared).
class EditProbe {
public:
    // The initialiser list records the enabled state before the body changes it. Enabling is
    // needed because a disabled widget ignores key events.
    explicit EditProbe(qt::LineEdit& edit)
        : edit_(edit), text_(edit.Text()), anchor_(edit.Buffer().Anchor()),
          cursor_(edit.Buffer().Cursor()), enabled_(edit.isEnabled()) {
        edit_.setEnabled(true);
    }
    // The text goes back first, because the anchor and cursor are positions within it. Selecting
    // from anchor to cursor also keeps the selection's direction.
    ~EditProbe() {
        edit_.SetText(text_);
        edit_.Select(anchor_, cursor_);
        edit_.setEnabled(enabled_);
    }
    // A copy would write the saved state back a second time.
    EditProbe(const EditProbe&) = delete;
    EditProbe& operator=(const EditProbe&) = delete;

    // Whether a typed digit goes into the empty box.
    bool TakesTyping() {
        // Starting from an empty box makes the answer exact: a box that refuses input stays empty,
        // one that takes it holds "0".
        edit_.SetText({});
        QTest::keyClick(&edit_, Qt::Key_0);
        return edit_.Text() == QStringLiteral("0");
    }

    // Whether a text of this length, committed as an input method does, goes in whole.
    bool TakesWhole(qsizetype length) {
        edit_.SetText({});
        QInputMethodEvent commit;
        // One commit event carries the whole text, which spares sending a key event per character.
        // A box that cuts or refuses it ends up shorter than length.
        commit.setCommitString(QString(length, u'0'));
        QCoreApplication::sendEvent(&edit_, &commit);
        return edit_.Text().size() == length;
    }

    // The box as drawn holding a text.
    QImage Drawn(const QString& text) {
        edit_.SetText(text);
        return edit_.grab().toImage();
    }

private:
    qt::LineEdit& edit_;
    QString text_;
    qsizetype anchor_;
    qsizetype cursor_;
    bool enabled_;
};

// The columns where two drawings of a box differ, as [first, last]; none when they are alike.
std::optional<std::pair<int, int>> DifferingColumns(const QImage& one, const QImage& other) {
    std::optional<std::pair<int, int>> columns;
    for (int x = 0; x < one.width(); ++x) {
        for (int y = 0; y < one.height(); ++y) {
            if (one.pixel(x, y) != other.pixel(x, y)) {
                // The first column is kept and the last moves along, so differences in columns 4,
                // 5 and 9 give [4, 9]. One differing pixel settles a column. Both images must have
                // the same size, as they do for two drawings of one box.
                columns = std::pair(columns ? columns->first : x, x);
                break;
            }
        }
    }
    return columns;
}

// Where the drawn text sits across the box: its middle in the left, middle or right third.
TAlignment DrawnAlignment(const QImage& empty, const QImage& holding) {
    // Border and background are equal in both drawings and cancel out, which leaves the columns of
    // the text.
    const auto ink = DifferingColumns(empty, holding);
    if (!ink) {
        return TAlignment::taLeftJustify;
    }
    // Multiplying instead of dividing the width avoids rounding. In a box 90 wide, ink in columns
    // 42 to 47 has its middle at 44: 132 is below 180 but not below 90, so it is centred. A middle
    // of 82 gives 246, which is right.
    const int middle = (ink->first + ink->second) / 2;
    if (middle * 3 >= empty.width() * 2) {
        return TAlignment::taRightJustify;
    }
    return middle * 3 >= empty.width() ? TAlignment::taCenter : TAlignment::taLeftJustify;
}

// Whether the box draws a border: its left edge in another colour than its empty inside.
bool DrawnBorder(const QImage& empty) {
    // Half the height keeps the sample away from the corners, and the empty box has no text at its
    // centre to confuse the comparison.
    const int middle = empty.height() / 2;
    return empty.pixel(0, middle) != empty.pixel(empty.width() / 2, middle);
}

void ReadEdit(qt::LineEdit& edit, ControlLook& look) {
    // Beyond the 32,767 characters of a default limit.
    constexpr qsizetype LongText = 100'000;
    EditProbe probe(edit);
    look.PlainText = true;
    look.ReadOnly = !probe.TakesTyping();
    look.LengthLimited = !probe.TakesWhole(LongText);
    // This one drawing serves both as the border sample and as the background that the drawn digit
    // is compared with.
    const QImage empty = probe.Drawn({});
    look.Bordered = DrawnBorder(empty);
    look.Alignment = DrawnAlignment(empty, probe.Drawn(QStringLiteral("0")));
}

// Sets just the fields that its kind of widget can answer; for any other widget the look keeps its
// defaults.
void ReadText(const QWidget& widget, ControlLook& look) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        look.Alignment = AlignmentOf(label->alignment());
        look.PlainText = label->textFormat() == Qt::PlainText;
        look.WrapsText = label->wordWrap();
    } else if (const auto* edit = dynamic_cast<const qt::LineEdit*>(&widget)) {
        // Measured on the control itself, which the probe leaves as it found it.
        ReadEdit(const_cast<qt::LineEdit&>(*edit), look);
    } else if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        look.Alignment = TAlignment::taCenter; // push buttons always centre their text
        look.PlainText = true;
        // Either flag counts, since an auto-default button becomes the default one when it gets
        // the focus in a dialog.
        look.DefaultButton = button->isDefault() || button->autoDefault();
    }
}

} // namespace

bool ShowActive(TForm& form) {
    form.Show();
    return QTest::qWaitForWindowActive(&form.Native().Widget());
}

bool Activate(TForm& form) {
    QWidget& widget = form.Native().Widget();
    // This is only a request to the window system, so the wait below runs events until it is
    // granted or the time is up.
    widget.activateWindow();
    return QTest::qWaitForWindowActive(&widget);
}

void PressKey(TForm& form, std::uint16_t key, TShiftState shift) {
    QTest::keyClick(WindowOf(form), QtKeyOf(key, shift), ModifiersOf(shift));
}

void HoldKey(TForm& form, std::uint16_t key, int repeats) {
    // The window is looked up once, so it has to outlive the whole run of repeats.
    QWindow* window = WindowOf(form);
    const Qt::Key qtKey = QtKeyOf(key, {});
    for (int i = 0; i < repeats; ++i) {
        // Three repeats give one plain press and two marked as auto-repeat, then a single release.
        // Events are processed after each, so its effects are in place before the next arrives.
        qt_handleKeyEvent(window, QEvent::KeyPress, qtKey, Qt::NoModifier, QString(), i > 0, 1);
        QCoreApplication::processEvents();
    }
    qt_handleKeyEvent(window, QEvent::KeyRelease, qtKey, Qt::NoModifier, QString(), false, 1);
    QCoreApplication::processEvents();
}

// Each byte is sent as one key, so the text should be plain ASCII.
void TypeText(TForm& form, std::string_view text) {
    for (const char c : text) {
        QTest::keyClick(WindowOf(form), c);
    }
}

void Click(TControl& control, int x, int y) {
    QWidget& widget = control.Native().Widget();
    // Any negative x means the middle of the widget, and y is then ignored.
    const QPoint at = x < 0 ? widget.rect().center() : QPoint(x, y);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
}

void CloseFromWindowManager(TForm& form) {
    // Closing through the QWindow gives the form a close event, which it can still refuse.
    WindowOf(form)->close();
}

void ProcessEvents() {
    QCoreApplication::processEvents();
}

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    // Events are processed between the checks, so the condition may depend on posted work. A
    // timeout returns false.
    return QTest::qWaitFor(condition, timeoutMs);
}

void PostToEventLoop(std::function<void()> action) {
    // The action runs on the next pass of whichever event loop is active, a modal box's included.
    // With the application as context it is dropped if the application goes first.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(action));
}

void InspectNextErrorBox(SeenErrorBox& seen, TForm& behind) {
    // A modal box runs its own loop inside the call that shows it, so the polling must be started
    // beforehand. Both seen and behind are held by reference and must live until the box has been
    // answered.
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, &behind] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Another kind of modal widget also gives null here, and the polling goes on.
        if (box == nullptr) {
            return;
        }
        poll->stop();
        // The timer owns the running lambda, so it cannot be deleted on the spot; stopping it
        // first prevents another timeout meanwhile.
        poll->deleteLater();
        seen.Shown = true;
        seen.Caption = box->windowTitle().toStdU16String();
        seen.Text = box->text().toStdU16String();
        seen.ErrorIcon = box->icon() == QMessageBox::Critical;
        seen.OkButtonOnly = box->standardButtons() == QMessageBox::StandardButtons(QMessageBox::Ok);
        seen.PlainText = box->textFormat() == Qt::PlainText;
        seen.BlocksOtherWindows = box->windowModality() == Qt::ApplicationModal;
        seen.Owner = box->parentWidget() == &behind.Native().Widget() ? &behind : nullptr;
        PressKey(behind, vk::Escape); // must not get past the box
        // The click ends the box's loop, so everything is read from the box before it.
        box->button(QMessageBox::Ok)->click();
    });
    poll->start();
}

ControlLook LookOf(const TControl& control) {
    const QWidget& widget = control.Native().Widget();
    ControlLook look;
    look.Left = widget.x();
    look.Top = widget.y();
    look.Width = widget.width();
    look.Height = widget.height();
    // Left and Top are relative to the parent, these to the form: a control at 10, 10 in a panel
    // at 20, 30 has FormX 30 and FormY 40.
    const QPoint origin = widget.mapTo(widget.window(), QPoint(0, 0));
    look.FormX = origin.x();
    look.FormY = origin.y();
    // QFontInfo names the family really in use after font matching, while the pixel size below is
    // the one requested, and is -1 for a font set in points.
    look.Face = QFontInfo(widget.font()).family().toStdU16String();
    look.PixelHeight = widget.font().pixelSize();
    look.Bold = widget.font().bold();
    // Naming the Active group makes a disabled control report its enabled text colour.
    look.TextColor = ToRgb(widget.palette().color(QPalette::Active, QPalette::WindowText));
    look.FillsBackground = widget.autoFillBackground();
    look.BackgroundColor = ToRgb(widget.palette().color(QPalette::Window));
    look.TakesFocus = widget.focusPolicy() != Qt::NoFocus;
    look.AccessibleName = widget.accessibleName().toStdU16String();
    look.AccessibleDescription = widget.accessibleDescription().toStdU16String();
    ReadText(widget, look);
    return look;
}

EditSelection SelectionOf(const TEdit& edit) {
    // The cast is unchecked and relies on a TEdit being backed by a qt::LineEdit. A selection from
    // 2 to 5 is returned as start 2, length 3.
    const qt::EditBuffer& buffer =
        static_cast<const qt::LineEdit&>(edit.Native().Widget()).Buffer();
    return {static_cast<int>(buffer.SelectionStart()),
            static_cast<int>(buffer.SelectionEnd() - buffer.SelectionStart())};
}

std::vector<int> WindowIconSizes(const TForm& form) {
    const QWidget& widget = form.Native().Widget();
    std::vector<int> sizes;
    // Without an icon of its own a widget hands out the application's, which must not be counted
    // as the form's.
    if (widget.testAttribute(Qt::WA_SetWindowIcon)) {
        for (const QSize& size : widget.windowIcon().availableSizes()) {
            sizes.push_back(size.width());
        }
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

FormLook LookOf(const TForm& form) {
    const QWidget& widget = form.Native().Widget();
    FormLook look;
    look.Face = QFontInfo(widget.font()).family().toStdU16String();
    look.PixelHeight = widget.font().pixelSize();
    look.BackgroundColor = ToRgb(widget.palette().color(QPalette::Window));
    const auto flags = widget.windowFlags();
    // Any minimum or maximum size set on the form, not only a fixed one, makes it count as not
    // sizeable.
    look.Sizeable = !flags.testFlag(Qt::MSWindowsFixedSizeDialogHint) &&
                    widget.minimumSize() == QSize(0, 0) &&
                    widget.maximumSize() == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    look.SystemMenu = flags.testFlag(Qt::WindowSystemMenuHint);
    look.MinimizeButton = flags.testFlag(Qt::WindowMinimizeButtonHint);
    look.MaximizeButton = flags.testFlag(Qt::WindowMaximizeButtonHint);
    look.CloseButton = flags.testFlag(Qt::WindowCloseButtonHint);
    look.ScrollBars = !widget.findChildren<QAbstractScrollArea*>().isEmpty();
    return look;
}

Rgb SystemColor(TColor color) {
    return ToRgb(qt::ColorOf(color, QApplication::palette()));
}

void ResizeByUser(TForm& form, int width, int height) {
    form.Native().Widget().resize(width, height);
    QCoreApplication::processEvents();
}

void ChangeUserLocale(const char* name) {
    // Only the first change saves, so several changes in a row still lead back to the starting
    // value.
    if (!startLocale) {
        const char* now = std::getenv("LC_ALL");
        startLocale = now == nullptr ? std::string() : std::string(now);
    }
    // A name such as "de_DE" becomes "de_DE.UTF-8".
    const std::string value = std::string(name) + ".UTF-8";
    setenv("LC_ALL", value.c_str(), 1);
    QEvent event(QEvent::LocaleChange);
    // The event is handled before this call returns, so the variable has to be set by now.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

void RestoreUserLocale() {
    if (!startLocale) {
        return;
    }
    // The saved value is kept, so a later change and restore return to the same start.
    if (startLocale->empty()) {
        unsetenv("LC_ALL");
    } else {
        setenv("LC_ALL", startLocale->c_str(), 1);
    }
    QEvent event(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

} // namespace quendal::test
