// The error box on Qt: a critical message box, plain text, application-modal.

#include "platform/widgets/Application.h"
#include "platform/widgets/qt/Native.h"

#include <QDir>
#include <QIcon>
#include <QMessageBox>

namespace quendal {

namespace {

// The application's own icon, the same images the Windows executable carries as MAINICON.
QIcon ApplicationIcon() {
    const QDir folder(QStringLiteral(":/icons/mainicon"));
    QIcon icon;
    for (const QString& file : folder.entryList(QDir::Files)) {
        icon.addFile(folder.filePath(file));
    }
    return icon;
}

} // namespace

void ShowErrorBoxModal(const ErrorBoxRequest& request) {
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QWidget* owner = request.Owner == nullptr ? nullptr : &request.Owner->Native().Widget();
    QMessageBox box(QMessageBox::Critical, ToQString(request.Caption), ToQString(request.Text),
                    QMessageBox::Ok, owner);
    // Messages quote what the user typed: never interpret them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(ApplicationIcon());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (focus != nullptr) {
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace quendal
