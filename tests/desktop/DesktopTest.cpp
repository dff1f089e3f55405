// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The windows on a real X server under a window manager: their native titles, and where they
// are placed with the frame the window manager puts around them.
#include "ui/ModalBoxWatcher.h"
#include "core/RandomSource.h"
#include "ui/ScreenPlacement.h"
#include "ui/WindowTestKit.h"
#include "ui/TForm1.h"
#include "ui/TForm2.h"

#include <QScreen>
#include <QtTest>

#include <X11/Xlib.h>

// Xlib's macros clash with Qt's names, so X11 comes after Qt.
#include "tools/X11Windows.h"

#include <memory>

class DesktopTest : public QObject {
    Q_OBJECT

private:
    Display* display = nullptr;
    slide::ClockSeededRandom pictureRandom;
    slide::ClockSeededRandom numberedRandom;

    // The title the X server holds for the window, as a window manager or taskbar reads it.
    QString nativeTitle(const QWidget* window) const
    {
        return QString::fromStdString(windowName(display, static_cast<Window>(window->winId())));
    }

    // Waits until the window manager has framed the window and the program has placed it.
    static void expectPlacedByFrame(QWidget* window)
    {
        QTRY_VERIFY_WITH_TIMEOUT(!window->windowHandle()->frameMargins().isNull(), 10000);
        const QRect available = window->screen()->availableGeometry();
        QTRY_COMPARE_WITH_TIMEOUT(window->frameGeometry().topLeft(),
                                  ScreenPlacement::frameTopLeft(available, window->frameGeometry().size()), 10000);
        const QRect frame = window->frameGeometry();
        QVERIFY2(available.contains(frame.topLeft()), "the title bar is off the screen");
        if (frame.width() <= available.width() && frame.height() <= available.height()) {
            QVERIFY(available.contains(frame));
            QVERIFY(std::abs((frame.center() - available.center()).x()) <= 1);
            QVERIFY(std::abs((frame.center() - available.center()).y()) <= 1);
        }
    }

private slots:
    void initTestCase()
    {
        display = XOpenDisplay(nullptr);
        QVERIFY(display);
        WindowTestKit::prepareStyledApplication();
    }

    void cleanupTestCase() { XCloseDisplay(display); }

    void cleanup() { StartUp::destroyForms(); }

    void nativeTitlesAreTheCaptions()
    {
        StartUp::createForms(pictureRandom, numberedRandom);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QTRY_COMPARE(nativeTitle(Form2), QStringLiteral("スライドゲーム"));
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QTRY_COMPARE(nativeTitle(Form1), QStringLiteral("Form1"));

        auto boxTitle = std::make_shared<QString>();
        const auto box = watchForModalBox([this, boxTitle](QMessageBox* shown) {
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            *boxTitle = nativeTitle(shown);
        });
        StyleManager::trySetStyle(QStringLiteral("Cyan Knight"), true);
        QVERIFY(box->seen);
        QCOMPARE(*boxTitle, QStringLiteral("エラー"));
    }

    void thePictureBoardIsCentredByItsFrameOrTopLeft()
    {
        StartUp::createForms(pictureRandom, numberedRandom);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        expectPlacedByFrame(Form2);
        QCOMPARE(Form2->windowHandle()->minimumSize(), Form2->windowHandle()->maximumSize());
        QVERIFY(Form2->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(Form2->windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void theNumberedBoardIsCentredWhenShownAndNotFixed()
    {
        StartUp::createForms(pictureRandom, numberedRandom);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        expectPlacedByFrame(Form1);
        QCOMPARE(Form1->client()->size(), QSize(402, 402));
        QVERIFY(Form1->windowHandle()->minimumSize() != Form1->windowHandle()->maximumSize());
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
