// The layout's face as drawn: bold text has bold strokes, and keeps the advances
// of the bold face that the layout's widths were measured with.

#include "platform/widgets/Fonts.h"

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QtTest>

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

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        RegisterLayoutFonts();
        QVERIFY2(QFile::exists(BoldFile), "the layout's face comes from fonts-wine");
    }

    void layoutTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("key hint") << QStringLiteral("[ESC]  Start and Stop");
        QTest::newRow("prompt") << QStringLiteral("Input Beat !");
        QTest::newRow("rate") << QStringLiteral("119.99");
    }

    void layoutTexts() {
        QFETCH(QString, text);
        const QFont regular = MakeFont(LayoutFaceName(), 16, false);
        const QFont bold = MakeFont(LayoutFaceName(), 16, true);
        // Bold strokes: a third more ink at the least (measured: half as much again).
        const double regularInk = Ink(regular, text);
        const double boldInk = Ink(bold, text);
        QVERIFY2(
            boldInk > 1.3 * regularInk,
            qPrintable(QStringLiteral("ink %1 bold, %2 regular").arg(boldInk).arg(regularInk)));
        QCOMPARE(QFontMetricsF(bold).horizontalAdvance(text), BoldFileAdvance(text, 16));
        QVERIFY(QFontMetricsF(bold).horizontalAdvance(text) >
                QFontMetricsF(regular).horizontalAdvance(text));
    }
};

QTEST_MAIN(FontsTest)
#include "FontsTest.moc"
