#include "platform/widgets/qt/Fonts.h"

#include "platform/widgets/Fonts.h"
#include "platform/widgets/qt/Strings.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <cmath>

namespace quendal::qt {

namespace {

std::uint16_t ReadBigEndian16(const QByteArray& table, qsizetype offset) {
    const auto high = static_cast<std::uint8_t>(table[offset]);
    const auto low = static_cast<std::uint8_t>(table[offset + 1]);
    return static_cast<std::uint16_t>((high << 8) | low);
}

void WriteBigEndian16(QByteArray& data, qsizetype offset, std::uint16_t value) {
    data[offset] = static_cast<char>(value >> 8);
    data[offset + 1] = static_cast<char>(value & 0xFF);
}

// Where a table starts in a TrueType file, or -1: the directory after the 12-byte header holds
// 16-byte records of tag, checksum, offset and length.
qsizetype TableOffset(const QByteArray& font, const char* tag) {
    constexpr qsizetype HeaderSize = 12;
    constexpr qsizetype RecordSize = 16;
    if (font.size() < HeaderSize) {
        return -1;
    }
    const qsizetype tables = ReadBigEndian16(font, 4);
    for (qsizetype record = HeaderSize;
         record + RecordSize <= font.size() && record < HeaderSize + tables * RecordSize;
         record += RecordSize) {
        if (font.mid(record, 4) == tag) {
            return (qsizetype{ReadBigEndian16(font, record + 8)} << 16) |
                   ReadBigEndian16(font, record + 10);
        }
    }
    return -1;
}

// A bold file with the regular face's outlines sets text that looks regular and loosely
// spaced. Marked semi-bold instead of bold, the file is still the nearest match for bold text,
// and Qt 6.4's font engine then emboldens the outlines of a face below weight 700 itself: bold
// strokes on the advances the layout was measured with.
QByteArray MarkedBelowBold(QByteArray font) {
    constexpr qsizetype WeightClassOffset = 4; // OS/2 usWeightClass
    constexpr qsizetype SelectionOffset = 62;  // OS/2 fsSelection, bit 5: bold
    constexpr qsizetype MacStyleOffset = 44;   // head macStyle, bit 0: bold
    constexpr std::uint16_t SemiBold = 600;
    const qsizetype os2 = TableOffset(font, "OS/2");
    const qsizetype head = TableOffset(font, "head");
    if (os2 < 0 || head < 0 || os2 + SelectionOffset + 2 > font.size() ||
        head + MacStyleOffset + 2 > font.size()) {
        return font;
    }
    WriteBigEndian16(font, os2 + WeightClassOffset, SemiBold);
    const auto clearBit = [&font](qsizetype offset, unsigned bit) {
        WriteBigEndian16(font, offset,
                         static_cast<std::uint16_t>(ReadBigEndian16(font, offset) & ~(1U << bit)));
    };
    clearBit(os2 + SelectionOffset, 5);
    clearBit(head + MacStyleOffset, 0);
    return font;
}

} // namespace

QFont ToQFont(const TFont& font) {
    QFont qfont(ToQString(font.Name));
    if (font.Height > 0) {
        qfont.setPixelSize(font.Height);
    }
    qfont.setBold(font.Bold);
    return qfont;
}

int CellHeight(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    constexpr qsizetype WinAscentOffset = 74;
    constexpr qsizetype WinDescentOffset = 76;
    constexpr qsizetype UnitsPerEmOffset = 18;
    if (os2.size() < WinDescentOffset + 2 || head.size() < UnitsPerEmOffset + 2) {
        const QFontMetrics metrics(font);
        return metrics.ascent() + metrics.descent();
    }
    const double unitsPerEm = ReadBigEndian16(head, UnitsPerEmOffset);
    const double pixels = raw.pixelSize();
    const auto scaled = [&](qsizetype offset) {
        return static_cast<int>(std::lround(ReadBigEndian16(os2, offset) * pixels / unitsPerEm));
    };
    return scaled(WinAscentOffset) + scaled(WinDescentOffset);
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
    if (bold.open(QIODevice::ReadOnly)) {
        QFontDatabase::addApplicationFontFromData(
            files.BoldFileDrawsRegular ? qt::MarkedBelowBold(bold.readAll()) : bold.readAll());
    }
}

} // namespace quendal
