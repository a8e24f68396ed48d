#include "platform/widgets/qt/Fonts.h"

#include "platform/widgets/FontCellHeight.h"
#include "platform/widgets/FontFileWeight.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/qt/Strings.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <string>
#include <string_view>

namespace quendal::qt {

namespace {

std::string_view Bytes(const QByteArray& data) {
    return {data.constData(), static_cast<std::size_t>(data.size())};
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont qfont(ToQString(font.Name));
    // Qt rejects pixel sizes of zero or less, so such a height keeps the default size.
    if (font.Height > 0) {
        qfont.setPixelSize(font.Height);
    }
    qfont.setBold(font.Bold);
    return qfont;
}

int CellHeight(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const auto metrics =
        ReadWindowsFaceMetrics(Bytes(raw.fontTable("OS/2")), Bytes(raw.fontTable("head")));
    if (!metrics) {
        const QFontMetrics fontMetrics(font);
        return fontMetrics.ascent() + fontMetrics.descent();
    }
    return metrics->CellHeight(raw.pixelSize());
}

} // namespace quendal::qt

namespace quendal {

void AddFontFiles(const TFontFiles& files) {
    if (QFontDatabase::families().contains(qt::ToQString(files.Face))) {
        return;
    }
    const QString regular = QString::fromStdString(files.Regular);
    if (QFile::exists(regular)) {
        QFontDatabase::addApplicationFont(regular);
    }
    QFile bold(QString::fromStdString(files.Bold));
    if (!bold.open(QIODevice::ReadOnly)) {
        return;
    }
    QByteArray data = bold.readAll();
    if (files.BoldFileDrawsRegular) {
        // A bold file with the regular face's outlines sets text that looks regular and
        // loosely spaced. Marked semi-bold instead of bold, the file is still the nearest match
        // for bold text, and Qt 6.4's font engine then emboldens the outlines of a face below
        // weight 700 itself: bold strokes on the advances the layout was measured with.
        const std::string marked = MarkedBelowBold(data.toStdString());
        data = QByteArray(marked.data(), static_cast<qsizetype>(marked.size()));
    }
    QFontDatabase::addApplicationFontFromData(data);
}

} // namespace quendal
