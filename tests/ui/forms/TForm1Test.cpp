// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The hidden numbered board window: its drawn tiles, the deal on screen, the timed step, "試し".
#include "core/ScriptedRandom.h"
#include "DoubleClick.h"
#include "ModalBoxWatcher.h"
#include "WindowTestKit.h"
#include "ui/forms/TForm1.h"
#include "ui/forms/TForm2.h"

#include <QAccessible>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <memory>

class TForm1Test : public QObject {
    Q_OBJECT

private:
    slide::ClockSeededRandom pictureRandom;
    ScriptedRandom numberedRandom;
    std::unique_ptr<UnexpectedBoxGuard> boxGuard;

    static QPoint cell(int x, int y) { return {(x - 1) * 100 + 2, (y - 1) * 100 + 2}; }

    // The bounding box of the maroon ink on a drawn tile.
    static QRect inkOf(const QImage& tile)
    {
        QRect ink;
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x) {
                const QColor c = tile.pixelColor(x, y);
                if (c.red() < 200 && c.green() < 160 && c.red() > c.green() + 40)
                    ink |= QRect(x, y, 1, 1);
            }
        return ink;
    }

    // Where tile i's ink must be: the text drawn at X = (98 - text width) / 2 and
    // Y = (98 - text height) / 2, in the default face at 40 points (15 for "MIRVAK") at 96 DPI.
    static QRect inkByFormula(int i)
    {
        const QString text = i < 16 ? QString::number(i) : QStringLiteral("MIRVAK");
        QFont font = QApplication::font();
        font.setPixelSize(i < 16 ? 53 : 20);
        const QFontMetrics metrics(font);
        const int x = (98 - metrics.horizontalAdvance(text)) / 2;
        const int y = (98 - metrics.height()) / 2;
        return metrics.tightBoundingRect(text).translated(x, y + metrics.ascent());
    }

    void expectControlsFollowGrid()
    {
        for (int y = 1; y <= 4; ++y)
            for (int x = 1; x <= 4; ++x)
                if (const int tile = Form1->board().cell(x, y); tile > 0)
                    QCOMPARE(Form1->img(tile)->pos(), cell(x, y));
    }

private slots:
    void initTestCase() { WindowTestKit::prepareStyledApplication(); }

    void init()
    {
        boxGuard = std::make_unique<UnexpectedBoxGuard>();
        numberedRandom = handWorkedDeal();
        StartUp::createForms(pictureRandom, numberedRandom);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }

    void cleanup()
    {
        StartUp::destroyForms();
        QVERIFY2(boxGuard->closedBoxes().isEmpty(), qPrintable(boxGuard->closedBoxes().join(QLatin1Char('\n'))));
    }

    void startUpLeavesItHiddenWithSixteenTiles()
    {
        QVERIFY(!Form1->isVisible());
        QVERIFY(Form2->isVisible());
        QWidgetList shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown << window;
        QCOMPARE(shown, QWidgetList{Form2});
        const QPoint offCentre = Form2->geometry().center() - Form2->screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 3, qPrintable(QStringLiteral("%1,%2 %3x%4").arg(offCentre.x()).arg(offCentre.y()).arg(Form2->width()).arg(Form2->height())));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(Form1->client()->size(), QSize(402, 402));
        QCOMPARE(Form1->color(), QColor(Qt::black));
        QCOMPARE(Form1->Timer1->interval(), 50);
        const QStringList menu{QStringLiteral("ゲーム開始"), QStringLiteral("ゲーム終了"), QStringLiteral("試し")};
        QStringList texts;
        for (QAction* item : Form1->MainMenu1->actions())
            texts << item->text();
        QCOMPARE(texts, menu);
        for (int i = 1; i <= 16; ++i) {
            QCOMPARE(Form1->img(i)->geometry(), QRect(cell((i - 1) % 4 + 1, (i - 1) / 4 + 1), QSize(98, 98)));
            QCOMPARE(Form1->img(i)->parentWidget(), Form1->client());
            QCOMPARE(Form1->img(i)->picture().format(), QImage::Format_Indexed8); // kept compact
        }
    }

    // Start-up shows the picture board before it creates the numbered board.
    void thePictureBoardIsOnScreenWhenTheNumberedBoardIsCreated()
    {
        cleanup();
        struct FirstSight : QObject {
            bool seen = false;
            bool pictureBoardVisible = false;
            bool eventFilter(QObject* watched, QEvent*) override
            {
                if (!seen && watched->objectName() == QStringLiteral("Form1")) {
                    seen = true;
                    pictureBoardVisible = Form2 && Form2->isVisible();
                }
                return false;
            }
        } sight;
        qApp->installEventFilter(&sight);
        StartUp::createForms(pictureRandom, numberedRandom);
        qApp->removeEventFilter(&sight);
        QVERIFY(sight.seen);
        QVERIFY(sight.pictureBoardVisible);
    }

    void tilesAreWhiteWithCentredMaroonText()
    {
        const QImage window = Form1->client()->grab().toImage(); // the hidden window, as it would show
        QVERIFY(!Form1->isVisible());
        QCOMPARE(window.size(), QSize(402, 402));
        // The 2-pixel gaps show the style's window colour.
        QCOMPARE(window.pixelColor(0, 0), QColor(227, 229, 234));
        QCOMPARE(window.pixelColor(100, 50), QColor(227, 229, 234));
        int numeralHeight = 0;
        for (int i = 1; i <= 16; ++i) {
            const QImage tile = window.copy(QRect(cell((i - 1) % 4 + 1, (i - 1) / 4 + 1), QSize(98, 98)));
            QCOMPARE(tile.pixelColor(1, 1), QColor(Qt::white));
            QCOMPARE(tile.pixelColor(96, 96), QColor(Qt::white));
            const QRect ink = inkOf(tile);
            QVERIFY2(!ink.isEmpty(), qPrintable(QString::number(i)));
            const QRect expected = inkByFormula(i);
            QVERIFY2(std::abs(ink.left() - expected.left()) <= 1 && std::abs(ink.top() - expected.top()) <= 1,
                     qPrintable(QStringLiteral("tile %1: ink at %2,%3, the formula gives %4,%5")
                                    .arg(i).arg(ink.left()).arg(ink.top()).arg(expected.left()).arg(expected.top())));
            if (i < 16)
                numeralHeight = std::max(numeralHeight, ink.height());
            else
                QVERIFY(ink.height() < numeralHeight / 2); // "MIRVAK", bottom right
        }
        // The solid strokes are maroon itself.
        const QImage eight = window.copy(QRect(cell(4, 2), QSize(98, 98)));
        int maroon = 0;
        for (int y = 0; y < 98; ++y)
            for (int x = 0; x < 98; ++x)
                maroon += eight.pixelColor(x, y) == QColor(128, 0, 0);
        QVERIFY(maroon > 100);
    }

    // A drawing of few colours (a numeral on white, its edges smoothed) is kept as an indexed
    // picture with exactly its pixels; one of more than 256 colours stays as it was drawn.
    void aFinishedDrawingIsKeptCompactOnlyWhereThatIsExact()
    {
        QImage drawn(98, 98, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
        painter.setPen(QColor(128, 0, 0));
        painter.drawText(drawn.rect(), Qt::AlignCenter, QStringLiteral("15"));
        painter.end();
        const QImage compact = TileImage::compacted(drawn);
        QCOMPARE(compact.format(), QImage::Format_Indexed8);
        QVERIFY(compact.colorCount() > 2); // the smoothed edges
        QCOMPARE(compact.convertToFormat(QImage::Format_RGB32), drawn);

        QImage shades(98, 98, QImage::Format_RGB32);
        for (int y = 0; y < 98; ++y)
            for (int x = 0; x < 98; ++x)
                shades.setPixel(x, y, qRgb(x, y, (x + y) % 3));
        const QImage kept = TileImage::compacted(shades);
        QCOMPARE(kept.format(), QImage::Format_RGB32);
        QCOMPARE(kept, shades);
    }

    void gameStartDealsAndHidesTile16()
    {
        Form1->N1->trigger();
        QVERIFY(numberedRandom.exhausted());
        QVERIFY(Form1->img(16)->isHidden());
        QCOMPARE(Form1->board().cell(1, 1), 0);
        expectControlsFollowGrid();
    }

    void aClickMovesTheGridNowAndTheTileAtTheNextTick()
    {
        Form1->N1->trigger();
        QTRY_VERIFY(!Form1->Timer1->enabled());
        Form1->ImgClick(Form1->img(2)); // right of the blank
        QCOMPARE(Form1->board().cell(1, 1), 2);
        QCOMPARE(Form1->board().cell(2, 1), 0);
        QVERIFY(Form1->Timer1->enabled());
        QCOMPARE(Form1->img(2)->pos(), cell(2, 1));
        QTRY_COMPARE_WITH_TIMEOUT(Form1->img(2)->pos(), cell(1, 1), 1000);
        QVERIFY(!Form1->Timer1->enabled());

        Form1->ImgClick(Form1->img(15)); // blocked
        Form1->ImgClick(Form1->img(16)); // the hidden blank tile
        QVERIFY(!Form1->Timer1->enabled());
        expectControlsFollowGrid();
    }

    // Whatever the machine's speed: the time left before the tick never grows when the running
    // timer is enabled again.
    void enablingTheRunningTimerKeepsItsInterval()
    {
        FormTimer timer(TForm1::kStepIntervalMs, nullptr);
        timer.setEnabled(true);
        QTRY_VERIFY(timer.remainingTime() < TForm1::kStepIntervalMs - 10);
        const int before = timer.remainingTime();
        timer.setEnabled(true);
        QVERIFY2(timer.remainingTime() <= before, qPrintable(QStringLiteral("%1 ms left before, %2 after").arg(before).arg(timer.remainingTime())));
        QCOMPARE(timer.interval(), TForm1::kStepIntervalMs);
    }

    void aDoubleClickThroughTheWindowMovesOnce()
    {
        Form1->N1->trigger();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        const QPoint onTile2 = Form1->img(2)->mapTo(Form1, QPoint(49, 49));
        doubleClick(Form1, onTile2);
        QCOMPARE(Form1->board().cell(1, 1), 2);
        QCOMPARE(Form1->board().cell(2, 1), 0);
        QTRY_COMPARE(Form1->img(2)->pos(), cell(1, 1));
        Form1->hide();
    }

    // Clicks through the window faster than the step: a movable tile, then a blocked one before
    // the tick. The pending step is completed first, so the tick has nothing left to move wrongly.
    void fastClicksAndGameStartsKeepTheScreenOnTheGrid()
    {
        Form1->N1->trigger();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QTRY_VERIFY(!Form1->Timer1->enabled());
        const QPoint blocked = Form1->img(15)->pos();
        auto clickTile = [](int tile) {
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, Form1->img(tile)->mapTo(Form1, QPoint(49, 49)));
        };
        clickTile(4); // below the blank: the grid changes now, the control at the tick
        clickTile(15); // cannot move
        QCOMPARE(Form1->board().cell(1, 1), 4);
        QCOMPARE(Form1->img(4)->pos(), cell(1, 1));
        QTRY_VERIFY(!Form1->Timer1->enabled());
        expectControlsFollowGrid();
        QCOMPARE(Form1->img(15)->pos(), blocked);

        clickTile(2); // next to the blank again, then a game start before the tick
        numberedRandom = handWorkedDeal();
        Form1->N1->trigger();
        QVERIFY(!Form1->Timer1->enabled());
        expectControlsFollowGrid();
        Form1->hide();
    }

    // Over the accessibility bus each tile is a push button named by its number ("MIRVAK" for
    // the sixteenth), described by where its control stands: a pending step is told once landed.
    void tilesArePushButtonsDescribedByTheirPlace()
    {
        Form1->N1->trigger();
        QTRY_VERIFY(!Form1->Timer1->enabled());
        QAccessibleInterface* tile2 = QAccessible::queryAccessibleInterface(Form1->img(2));
        QVERIFY(tile2);
        QCOMPARE(tile2->role(), QAccessible::Button);
        QCOMPARE(tile2->text(QAccessible::Name), QStringLiteral("2"));
        QCOMPARE(tile2->text(QAccessible::Description), QStringLiteral("1 行目、2 列目"));
        QVERIFY(!tile2->state().focusable);
        QCOMPARE(QAccessible::queryAccessibleInterface(Form1->img(16))->text(QAccessible::Name), QStringLiteral("MIRVAK"));

        QVERIFY(tile2->actionInterface());
        tile2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Form1->board().cell(1, 1), 2); // as a click: the grid at once
        QCOMPARE(tile2->text(QAccessible::Description), QStringLiteral("1 行目、2 列目"));
        QTRY_COMPARE(tile2->text(QAccessible::Description), QStringLiteral("1 行目、1 列目"));
    }

    // Were the picture board hidden, "試し" would show it modally until it is closed.
    void trialShowsAHiddenBoardModally()
    {
        Form2->hide();
        bool wasModal = false;
        QTimer::singleShot(50, [&wasModal] {
            wasModal = Form2->isVisible() && QApplication::modalWindow() == Form2->windowHandle();
            Form2->close();
        });
        Form1->N3->trigger();
        QVERIFY(wasModal);
        QVERIFY(!Form2->isVisible());
        QCOMPARE(Form2->windowModality(), Qt::NonModal);
    }

    void trialAsksForAModalBoardAndShowsTheError()
    {
        const auto box = watchForModalBox();
        Form1->N3->trigger();
        QVERIFY(box->seen);
        QCOMPARE(box->text, QStringLiteral("表示中のウィンドウをモーダルにできません"));
        QCOMPARE(box->icon, QMessageBox::Critical);
        QVERIFY(Form2->isVisible());
        QVERIFY(!Form1->isVisible());
        QCOMPARE(Form2->windowModality(), Qt::NonModal);
    }
};

QTEST_MAIN(TForm1Test)
#include "TForm1Test.moc"
