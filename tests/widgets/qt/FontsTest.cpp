// The layout's face as drawn: bold text has bold strokes, and keeps the advances
// of the bold face that the layout's widths were measured with.

#include "platform/widgets/qt/Fonts.h"

#include "app/LayoutFonts.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/qt/Native.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace quendal;

namespace {

const QString BoldFile = QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf");

// The amount of ink of a text drawn black on white, in fully black pixels.
double Ink(const QFont& font, const QString& text) {
    QImage image(400, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(2, 30, text);
    painter.end();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ink += (255 - qGray(image.pixel(x, y))) / 255.0;
        }
    }
    return ink;
}

// The width of a text set with the unaltered bold file's own advances.
qreal BoldFileAdvance(const QString& text, int pixelSize) {
    const QRawFont raw(BoldFile, pixelSize);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    qreal width = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) {
        width += advance.x();
    }
    return width;
}

QFont Tahoma16(bool bold) {
    TFont font;
    font.Name = u"Tahoma";
    font.Height = 16;
    font.Bold = bold;
    return qt::ToQFont(font);
}

TEST(Fonts, BoldTextHasBoldStrokesOnTheBoldAdvances) {
    (void)*Application;
    AddLayoutFonts();
    ASSERT_TRUE(QFile::exists(BoldFile)) << "the layout's face comes from fonts-wine";
    for (const char* row : {"[ESC]  Start and Stop", "Input Beat !", "119.99"}) {
        SCOPED_TRACE(row);
        const QString text = QString::fromUtf8(row);
        const QFont regular = Tahoma16(false);
        const QFont bold = Tahoma16(true);
        // Bold strokes: a third more ink at the least (measured: half as much again).
        const double regularInk = Ink(regular, text);
        const double boldInk = Ink(bold, text);
        EXPECT_GT(boldInk, 1.3 * regularInk)
            << "ink " << boldInk << " bold, " << regularInk << " regular";
        EXPECT_EQ(QFontMetricsF(bold).horizontalAdvance(text), BoldFileAdvance(text, 16));
        EXPECT_GT(QFontMetricsF(bold).horizontalAdvance(text),
                  QFontMetricsF(regular).horizontalAdvance(text));
    }
}

} // namespace
