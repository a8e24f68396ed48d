// The error box on Qt: a critical message box, plain text, application-modal.
// A message of any length shows at once: the box is given only as much of it
// as fits on the screen, and Ctrl+C copies the whole message. Before Qt is up
// the message goes to the standard error stream; where too little memory is
// left to show the box, it is not shown (Qt would crash on it) and memory
// running out is the error.

#include "platform/widgets/qt/ErrorBox.h"

#include "platform/widgets/Application.h"
#include "platform/widgets/ErrorText.h"
#include "platform/widgets/FittedText.h"
#include "platform/widgets/posix/Memory.h"
#include "platform/widgets/qt/Icons.h"
#include "platform/widgets/qt/Native.h"
#include "platform/widgets/qt/QtStartup.h"
#include "platform/widgets/qt/Strings.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

namespace quendal {

namespace qt {

namespace {

int Advance(const QFontMetricsF& metrics, const QString& text) {
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
}

// What the box puts beside its text (icon, spacing, margins): its minimum
// width with a sample text, less the sample's own width. The sample is wider
// than the button row, so that the text's column decides the width.
int WidthBesideText(QMessageBox& box, const QFontMetricsF& metrics) {
    const QString sample(60, u'M');
    box.setText(sample);
    box.layout()->activate();
    return box.layout()->totalMinimumSize().width() - Advance(metrics, sample);
}

QString ShownText(QMessageBox& box, std::u16string_view message) {
    box.ensurePolished();
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const QFontMetricsF metrics(label != nullptr ? label->font() : box.font());
    const QRect screen = box.screen()->availableGeometry();
    const AdvanceOf advance = [&metrics](char32_t codePoint) {
        return Advance(metrics, QString::fromUcs4(&codePoint, 1));
    };
    const LineWidthOf lineWidth = [&metrics](std::u16string_view line) {
        return Advance(metrics, ToQString(line));
    };
    // Qt 6.4's QMessageBox keeps a text's own lines while the box stays within half the
    // screen and 500 px; past that it wraps the text again by itself.
    ErrorBoxMeasures measures;
    measures.ScreenWidth = screen.width();
    measures.ScreenHeight = screen.height();
    measures.BesideText = WidthBesideText(box, metrics);
    measures.LineHeight = metrics.lineSpacing();
    const TextArea area = ErrorBoxTextArea(measures);
    return ToQString(FittedBoxText(message, area, advance, lineWidth,
                                   static_cast<int>(std::ceil(metrics.averageCharWidth()))));
}

// The message's label lays out each paragraph in the direction of its first strong character,
// so a message that quotes a right-to-left text would read from the right, its full stop at
// the far left. Like the system's box on Windows, this one keeps its paragraphs left to right
// and leaves the text as it is. The label lays out its text in a document of its own (its
// text stays selectable), whose default direction every paragraph takes.
void KeepParagraphsLeftToRight(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* document = label != nullptr ? label->findChild<QTextDocument*>() : nullptr;
    if (document == nullptr) {
        return;
    }
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document->setDefaultTextOption(option);
}

class ErrorMessageBox final : public QMessageBox {
public:
    ErrorMessageBox(std::u16string_view caption, std::u16string_view text, QWidget* owner)
        : QMessageBox(QMessageBox::Critical, ToQString(caption), QString(), QMessageBox::Ok, owner),
          message_(text) {
        // Messages quote what the user typed: never interpret them as markup.
        setTextFormat(Qt::PlainText);
        setText(ShownText(*this, text));
        KeepParagraphsLeftToRight(*this);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy)) {
            QGuiApplication::clipboard()->setText(CopiedText());
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    QString CopiedText() const {
        std::vector<std::u16string> captions;
        for (const QAbstractButton* button : buttons()) {
            captions.push_back(button->text().toStdU16String());
        }
        return ToQString(
            BoxCopyText(windowTitle().toStdU16String(), message_, ButtonRowText(captions), u"\n"));
    }

    // The text outlives the box, which ShowErrorBox shows modally while it holds the text.
    std::u16string_view message_;
};

// Qt does not check every allocation of a window it shows (the icon's pixels, the backing
// store's): a box shown with too little memory left would crash. Measured for the box of a
// pasted million characters on a 1280x800 screen: 9.4 MiB, of which 6 the Japanese face's
// file and some 2 the box's own pixels; the pixels are counted twice (the backing store and
// a copy on the way to the screen).
void EnsureMemoryToShow(QMessageBox& box) {
    constexpr std::size_t Fixed = std::size_t{8} << 20U;
    const QSize size = box.sizeHint() * box.devicePixelRatio();
    const auto pixels = static_cast<std::size_t>(size.width()) *
                        static_cast<std::size_t>(size.height()) * sizeof(std::uint32_t);
    if (!posix::CanMapMore(Fixed + 2 * pixels)) {
        throw std::bad_alloc();
    }
}

} // namespace

void ShowErrorBox(QWidget* owner, std::u16string_view caption, std::u16string_view text,
                  std::string_view iconResource) {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    ErrorMessageBox box(caption, text, owner);
    box.setWindowIcon(ResourceIcon(iconResource));
    box.setWindowModality(Qt::ApplicationModal);
    EnsureMemoryToShow(box);
    box.exec();
    if (focus != nullptr) {
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace qt

void ShowErrorBoxModal(const ErrorBoxRequest& request) {
    if (QCoreApplication::instance() == nullptr || qt::QtStartingUp()) {
        ReportWithoutAllocating(request.Caption, request.Text);
        return;
    }
    QWidget* owner = request.Owner == nullptr ? nullptr : &request.Owner->Native().Widget();
    qt::ShowErrorBox(owner, request.Caption, request.Text, request.Icon);
}

void ReportWithoutAllocating(std::u16string_view caption, std::u16string_view message) noexcept {
    ReportOnStandardError(caption, message);
}

} // namespace quendal
