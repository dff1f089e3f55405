// The windows on a screen of twice the density (run with QT_SCALE_FACTOR=2): the picture tiles
// show their 196-pixel pictures in the same 98-pixel logical squares, and the numbered tiles are
// drawn at twice the resolution.
#include "core/RandomSource.h"
#include "core/ScriptedRandom.h"
#include "ui/StartUp.h"
#include "ui/StyleManager.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"
#include "ui/TilePictures.h"

#include <QtTest>

class HiDpiTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        StartUp::prepareApplication();
        StyleManager::trySetStyle(QStringLiteral("Cyan Night"), false);
        slide::ClockSeededRandom pictureRandom;
        ScriptedRandom numberedRandom;
        StartUp::createForms(pictureRandom, numberedRandom);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QCOMPARE(Form2->devicePixelRatioF(), 2.0);
    }

    void cleanupTestCase() { StartUp::destroyForms(); }

    void pictureTilesShowTheDoubleSizePicture()
    {
        for (int tile = 1; tile <= 15; ++tile) {
            const QImage shown = Form2->Image(tile)->grab().toImage().convertToFormat(QImage::Format_RGB888);
            QCOMPARE(shown.size(), QSize(200, 200));
            QImage expected = TilePictures::decode(TilePictures::jpegBytes(tile, 2));
            QCOMPARE(expected.size(), QSize(196, 196));
            QVERIFY2(shown.copy(0, 0, 196, 196) == expected.convertToFormat(QImage::Format_RGB888),
                     qPrintable(QStringLiteral("tile %1 is not its 196-pixel picture").arg(tile)));
            // The layout keeps its logical pixels.
            QCOMPARE(Form2->Image(tile)->size(), QSize(100, 100));
            const slide::Corner corner = Form2->board().position(tile);
            QCOMPARE(Form2->Image(tile)->pos(), QPoint(corner.left, corner.top));
        }
    }

    void numberedTilesAreDrawnAtTwiceTheResolution()
    {
        for (int i = 1; i <= 16; ++i) {
            const QImage& drawn = Form1->img(i)->picture();
            QCOMPARE(drawn.size(), QSize(196, 196));
            QCOMPARE(drawn.devicePixelRatio(), 2.0);
            QCOMPARE(Form1->img(i)->size(), QSize(98, 98));
        }
        // Anti-aliased edges at twice the resolution: the numeral's ink has many more pixels
        // than any 98-pixel drawing could give, and it stays centred.
        const QImage eight = Form1->img(8)->picture().convertToFormat(QImage::Format_RGB32);
        QRect ink;
        for (int y = 0; y < eight.height(); ++y)
            for (int x = 0; x < eight.width(); ++x)
                if (eight.pixelColor(x, y) != QColor(Qt::white))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(ink.height() > 98 / 2);
        QVERIFY(std::abs(ink.center().x() - 98) <= 8);
    }
};

QTEST_MAIN(HiDpiTest)
#include "HiDpiTest.moc"
