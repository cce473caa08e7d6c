// The program icon: two images, 32 and 16 pixels, in colours of the standard 16-colour palette
// on a transparent background, and the PNG renderings installed for the desktop.
// SPDX-License-Identifier: MIT
#include <QImage>
#include <QSet>
#include <QtTest>

namespace {

// Checks the icon files under ICON_DIR pixel by pixel in two data-driven tests. Each test takes
// its rows from the slot of the same name ending in _data, and Load brings XPM and PNG files to
// one pixel format so that colours can be compared as plain numbers. The first test looks at the
// two drawings themselves, and the second holds each size listed in ICON_SIZES against the drawing
// it was enlarged from.
QString Icon(const QString& name) { return QStringLiteral(ICON_DIR "/") + name; }

// qRgb sets alpha to 255, so a pixel has to be made opaque before it is looked up here.
const QSet<QRgb> kPalette = {
    qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
    qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
    qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
    qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF)};

// A file that can't be read gives a null image, which stays null through the conversion, so
// callers check isNull before they use its size.
QImage Load(const QString& name) {
    return QImage(Icon(name)).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class IconTest : public QObject {
    Q_OBJECT
private slots:
    void drawnInThePaletteOnATransparentGround_data();
    void drawnInThePaletteOnATransparentGround();
    void renderingsMatchTheDrawings_data();
    void renderingsMatchTheDrawings();
};

void IconTest::drawnInThePaletteOnATransparentGround_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::newRow("32") << "tavrelo-32.xpm" << 32;
    QTest::newRow("16") << "tavrelo-16.xpm" << 16;
}

void IconTest::drawnInThePaletteOnATransparentGround() {
    QFETCH(QString, file);
    QFETCH(int, size);
    const QImage image = Load(file);
    QVERIFY2(!image.isNull(), qPrintable(Icon(file)));
    QCOMPARE(image.size(), QSize(size, size));
    QSet<QRgb> used;
    int transparent = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            // The colour bits of a fully transparent pixel can't be seen, so they are not held to
            // the palette. Any other pixel must be fully opaque, so a softened edge fails.
            if (qAlpha(pixel) == 0) {
                ++transparent;
                continue;
            }
            QCOMPARE(qAlpha(pixel), 255);
            QVERIFY2(kPalette.contains((pixel & 0xFFFFFF) | 0xFF000000),
                     qPrintable(QStringLiteral("#%1 at %2,%3").arg(pixel, 8, 16).arg(x).arg(y)));
            used.insert(pixel | 0xFF000000);
        }
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    // With integer division, the 32-pixel drawing needs 205 to 818 transparent pixels of 1,024,
    // and the 16-pixel one 52 to 203 of 256.
    QVERIFY(transparent > size * size / 5);
    QVERIFY(transparent < size * size * 4 / 5);
    // A red crab, a yellow-and-white shell, outlines.
    for (const QRgb colour : {qRgb(0xFF, 0, 0), qRgb(0x80, 0, 0), qRgb(0xFF, 0xFF, 0),
                              qRgb(0xFF, 0xFF, 0xFF), qRgb(0x80, 0x80, 0), qRgb(0, 0, 0)})
        QVERIFY2(used.contains(colour), qPrintable(QString::number(colour, 16)));
}

void IconTest::renderingsMatchTheDrawings_data() {
    QTest::addColumn<QString>("png");
    QTest::addColumn<QString>("drawing");
    // Each installed size is enlarged from the 16-pixel drawing or, above 16, the 32-pixel one.
    const QStringList sizes = QStringLiteral(ICON_SIZES).split(u' ');
    QVERIFY(!sizes.isEmpty());
    for (const QString& size : sizes) {
        QTest::newRow(qPrintable(size))
            << QStringLiteral("tavrelo-%1.png").arg(size)
            << (size == u"16" ? QStringLiteral("tavrelo-16.xpm") : QStringLiteral("tavrelo-32.xpm"));
    }
}

void IconTest::renderingsMatchTheDrawings() {
    QFETCH(QString, png);
    QFETCH(QString, drawing);
    const QImage rendering = Load(png);
    const QImage source = Load(drawing);
    // A null image has width 0, so this has to come before the remainder and the division below.
    QVERIFY(!rendering.isNull() && !source.isNull());
    QCOMPARE(rendering.width() % source.width(), 0);
    const int scale = rendering.width() / source.width();
    QCOMPARE(rendering.size(), source.size() * scale);
    // Enlarged pixel by pixel, never smoothed.
    for (int y = 0; y < rendering.height(); ++y)
        for (int x = 0; x < rendering.width(); ++x) {
            // Integer division maps a block of pixels to one source pixel: at scale 2, x = 6 and x
            // = 7 both read source column 3.
            const QRgb a = rendering.pixel(x, y), b = source.pixel(x / scale, y / scale);
            if (qAlpha(a) == 0 && qAlpha(b) == 0) continue;
            QVERIFY2(a == b,
                     qPrintable(QStringLiteral("%1 differs at %2,%3").arg(png).arg(x).arg(y)));
        }
}

QTEST_GUILESS_MAIN(IconTest)
#include "icons_test.moc"
