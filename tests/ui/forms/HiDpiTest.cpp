// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The windows on a screen of twice the density (run with QT_SCALE_FACTOR=2): the picture tiles
// show their 196-pixel pictures in the same 98-pixel logical squares, and the numbered tiles are
// drawn at twice the resolution.
#include "core/RandomSource.h"
#include "core/ScriptedRandom.h"
#include "ModalBoxWatcher.h"
#include "WindowTestKit.h"
#include "ui/forms/TForm1.h"
#include "ui/forms/TForm2.h"
#include "ui/tiles/TilePictures.h"

#include <QtTest>

class HiDpiTest : public QObject {
    Q_OBJECT

    UnexpectedBoxGuard boxGuard;

private slots:
    void initTestCase()
    {
        WindowTestKit::prepareStyledApplication();
        slide::ClockSeededRandom pictureRandom;
        ScriptedRandom numberedRandom;
        StartUp::createForms(pictureRandom, numberedRandom);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QCOMPARE(Form2->devicePixelRatioF(), 2.0);
    }

    void cleanupTestCase()
    {
        StartUp::destroyForms();
        QVERIFY2(boxGuard.closedBoxes().isEmpty(), qPrintable(boxGuard.closedBoxes().join(QLatin1Char('\n'))));
    }

    // Above a ratio of 1, fractional ones included, the 196-pixel pictures are scaled down: the
    // 98-pixel ones scaled up would blur and repeat columns unevenly.
    void thePictureScaleFollowsTheDevicePixelRatio_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("1") << 1.0 << 1;
        QTest::newRow("1.25") << 1.25 << 2;
        QTest::newRow("1.5") << 1.5 << 2;
        QTest::newRow("1.75") << 1.75 << 2;
        QTest::newRow("2") << 2.0 << 2;
        QTest::newRow("3") << 3.0 << 2;
    }

    void thePictureScaleFollowsTheDevicePixelRatio()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, scale);
        QCOMPARE(TilePictures::scaleFor(ratio), scale);
    }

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
