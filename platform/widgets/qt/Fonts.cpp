/*
 * Makes the layout's face known to Qt, turns a TFont into a QFont, and measures a font's cell from
 * the font's own tables. Registration needs a running QGuiApplication and has to come before text
 * is laid out in that face, or Qt substitutes another.
 */
#include "platform/widgets/qt/Fonts.h"

#include "platform/widgets/qt/Native.h"

#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <cmath>

namespace quendal {

namespace {

// Debian's fonts-wine installs a metric-compatible Tahoma here, outside fontconfig's path.
constexpr const char* LayoutFace = "Tahoma";
constexpr const char* LayoutFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

std::uint16_t ReadBigEndian16(const QByteArray& table, qsizetype offset) {
    // QByteArray holds plain char, which may be signed: without the casts a low byte of 0xF0 would
    // sign-extend and overwrite the high byte.
    const auto high = static_cast<std::uint8_t>(table[offset]);
    const auto low = static_cast<std::uint8_t>(table[offset + 1]);
    return static_cast<std::uint16_t>((high << 8) | low);
}

} // namespace

void RegisterLayoutFonts() {
    // A face already present wins, so a repeated call adds nothing.
    if (QFontDatabase::families().contains(QString::fromLatin1(LayoutFace))) {
        return;
    }
    for (const char* path : LayoutFontFiles) {
        if (QFile::exists(QString::fromLatin1(path))) {
            QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        }
    }
}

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
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    constexpr qsizetype WinAscentOffset = 74;
    constexpr qsizetype WinDescentOffset = 76;
    constexpr qsizetype UnitsPerEmOffset = 18;
    // A missing table comes back empty; Qt's own metrics then stand in.
    if (os2.size() < WinDescentOffset + 2 || head.size() < UnitsPerEmOffset + 2) {
        const QFontMetrics metrics(font);
        return metrics.ascent() + metrics.descent();
    }
    const double unitsPerEm = ReadBigEndian16(head, UnitsPerEmOffset);
    const double pixels = raw.pixelSize();
    const auto scaled = [&](qsizetype offset) {
        // Rounding each part matters: at 10 px and 2000 units per em, 1900 and 500 give 10 + 3 =
        // 13, their sum only 12.
        return static_cast<int>(std::lround(ReadBigEndian16(os2, offset) * pixels / unitsPerEm));
    };
    return scaled(WinAscentOffset) + scaled(WinDescentOffset);
}

} // namespace quendal
