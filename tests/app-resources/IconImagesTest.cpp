#include "app/resources/IconSizes.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <QTest>

namespace {

using quendal::resources::kMainIconSizes;
using quendal::resources::kWindowIconSizes;

QString windowIconPath(int size) {
    return QStringLiteral(":/icons/window/quendal-%1.png").arg(size);
}

QString mainIconPath(int size) {
    return QStringLiteral(":/icons/mainicon/quendal-%1.png").arg(size);
}

QImage loadArgb(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

/** @brief Checks the embedded icon images and the Windows icon file built from them. */
class IconImagesTest : public QObject {
    Q_OBJECT

private slots:
    void embeddedImage_data();
    void embeddedImage();
    void mainIconMatchesWindowIcon();
    void windowIconOffersEverySize();
    void iconFileHoldsTheMainIconImages();
};

void IconImagesTest::embeddedImage_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    for (const int size : kWindowIconSizes) {
        QTest::newRow(qPrintable(windowIconPath(size))) << windowIconPath(size) << size;
    }
    for (const int size : kMainIconSizes) {
        QTest::newRow(qPrintable(mainIconPath(size))) << mainIconPath(size) << size;
    }
}

// Each image is a square 32-bit picture whose alpha channel does the work: the
// corners are see-through and the metronome's base, at seven eighths of the height, is solid.
void IconImagesTest::embeddedImage() {
    QFETCH(QString, path);
    QFETCH(int, size);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QImageReader reader(path);
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(image.depth(), 32);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size - 1, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size * 7 / 8)), 255);
}

void IconImagesTest::mainIconMatchesWindowIcon() {
    for (const int size : kMainIconSizes) {
        QVERIFY2(loadArgb(mainIconPath(size)) == loadArgb(windowIconPath(size)),
                 qPrintable(mainIconPath(size)));
    }
}

void IconImagesTest::windowIconOffersEverySize() {
    QIcon icon;
    for (const int size : kWindowIconSizes) {
        icon.addFile(windowIconPath(size), QSize(size, size));
    }
    const QList<QSize> available = icon.availableSizes();
    QCOMPARE(available.size(), std::size(kWindowIconSizes));
    for (const int size : kWindowIconSizes) {
        QVERIFY2(available.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }
}

// Read back through Qt's own .ico decoder, an implementation independent of the
// tool that wrote the file: every image must equal its PNG pixel for pixel. The
// decoder hands bitmaps over premultiplied, so both sides are compared that way
// (straight alpha would not survive the round trip for nearly clear pixels).
void IconImagesTest::iconFileHoldsTheMainIconImages() {
    if (!QImageReader::supportedImageFormats().contains("ico")) {
        QSKIP("Qt's ico image plugin is not installed");
    }
    QImageReader reader(QStringLiteral(QUENDAL_ICO_PATH), "ico");
    QCOMPARE(reader.imageCount(), static_cast<int>(std::size(kMainIconSizes)));
    for (const int size : kMainIconSizes) {
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        const QImage expected = QImage(mainIconPath(size));
        QVERIFY2(image.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                     expected.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 qPrintable(QString::number(size)));
        reader.jumpToNextImage();
    }
}

QTEST_MAIN(IconImagesTest)
#include "IconImagesTest.moc"
