/*
 * Builds an icon from the files directly inside one resource folder.
 */
#include "platform/widgets/qt/Icons.h"

#include <QDir>
#include <QString>

namespace quendal::qt {

QIcon ResourceIcon(std::string_view resourceName) {
    const QDir folder(
        QStringLiteral(":/icons/") +
        QString::fromUtf8(resourceName.data(), static_cast<qsizetype>(resourceName.size())));
    QIcon icon;
    for (const QString& file : folder.entryList(QDir::Files)) {
        // entryList returns bare file names, so filePath puts the folder back in front.
        icon.addFile(folder.filePath(file));
    }
    return icon;
}

} // namespace quendal::qt
