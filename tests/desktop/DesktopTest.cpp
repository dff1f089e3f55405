// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The windows on a real X server under a window manager: their native titles, and where they
// are placed with the frame the window manager puts around them.
#include "ui/forms/ModalBoxWatcher.h"
#include "core/RandomSource.h"
#include "ui/frame/ScreenPlacement.h"
#include "ui/frame/WindowFrame.h"
#include "ui/forms/WindowTestKit.h"
#include "ui/forms/TForm1.h"
#include "ui/forms/TForm2.h"

#include <QScreen>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Xlib's macros clash with Qt's names, so X11 comes after Qt.
#include "tools/X11Windows.h"

#include <array>
#include <cstring>
#include <memory>

// A check in a helper ends the helper; this ends its caller too.
#define RETURN_IF_FAILED()                                                                                    \
    do {                                                                                                       \
        if (QTest::currentTestFailed())                                                                        \
            return;                                                                                            \
    } while (false)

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

    // Waits until the window manager has framed the window and the program has placed it. The
    // frame is the native window's, by the margins published now (the widget's own copy of them
    // is brought up to date only when the window moves).
    static void expectPlacedByFrame(QWidget* window)
    {
        const QWindow* handle = window->windowHandle();
        QTRY_VERIFY_WITH_TIMEOUT(!handle->frameMargins().isNull(), 5000);
        const QRect available = window->screen()->availableGeometry();
        QTRY_COMPARE_WITH_TIMEOUT(handle->frameGeometry().topLeft(),
                                  ScreenPlacement::frameTopLeft(available, handle->frameGeometry().size()), 5000);
        const QRect frame = handle->frameGeometry();
        QVERIFY2(available.contains(frame.topLeft()), "the title bar is off the screen");
        if (frame.width() <= available.width() && frame.height() <= available.height()) {
            QVERIFY(available.contains(frame));
            QVERIFY(std::abs((frame.center() - available.center()).x()) <= 1);
            QVERIFY(std::abs((frame.center() - available.center()).y()) <= 1);
        }
    }

    // The frame extents the window manager published on the window (left, right, top, bottom,
    // in the screen's pixels).
    std::array<long, 4> frameExtents(const QWidget* window) const
    {
        std::array<long, 4> extents{};
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, static_cast<Window>(window->winId()),
                               XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL, &type,
                               &format, &items, &after, &data)
                == Success
            && data) {
            if (items == 4)
                std::memcpy(extents.data(), data, sizeof extents);
            XFree(data);
        }
        return extents;
    }

    // The X window that holds the window: the window manager's frame, or the root window.
    Window parentWindow(const QWidget* window) const
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, static_cast<Window>(window->winId()), &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        return parent;
    }

    // Publishes other frame extents on the window, as a window manager does when its frame
    // changes (another theme, say) without moving the window.
    void publishFrameExtents(const QWidget* window, std::array<long, 4> extents) const
    {
        XChangeProperty(display, static_cast<Window>(window->winId()), XInternAtom(display, "_NET_FRAME_EXTENTS", False),
                        XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(extents.data()), 4);
        XFlush(display);
    }

    // Waits until the window manager has answered the placement: what happens from now on is
    // news to the window's placement.
    static void waitForPlacementToSettle(QWidget* window)
    {
        QTRY_VERIFY_WITH_TIMEOUT(ScreenPlacement::hasLanded(window), 5000);
        QCoreApplication::processEvents();
    }

    // A frame that grows after the window was placed by it places the window again, by the new
    // frame (the window had not been moved).
    void expectPlacedAgainByALaterFrame(QWidget* window)
    {
        waitForPlacementToSettle(window);
        RETURN_IF_FAILED();
        std::array<long, 4> extents = frameExtents(window);
        QVERIFY2(extents[2] > 0, "the window manager published no frame extents");
        for (long& side : extents)
            side += 10;
        extents[2] += 10;
        publishFrameExtents(window, extents);
        const qreal ratio = window->devicePixelRatioF();
        QTRY_COMPARE_WITH_TIMEOUT(window->windowHandle()->frameMargins().top(), qRound(extents[2] / ratio), 5000);
        expectPlacedByFrame(window);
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

    void aFrameThatChangesAfterThePlacementPlacesTheWindowAgain()
    {
        StartUp::createForms(pictureRandom, numberedRandom);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        expectPlacedByFrame(Form2);
        RETURN_IF_FAILED();
        expectPlacedAgainByALaterFrame(Form2);
    }

    // Moved by the player, hidden and shown again: placed afresh, as on its first showing, by a
    // frame that comes after the showing too.
    void theNumberedBoardShownAgainAfterAMoveIsPlacedAfresh()
    {
        StartUp::createForms(pictureRandom, numberedRandom);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        expectPlacedByFrame(Form1);
        RETURN_IF_FAILED();
        waitForPlacementToSettle(Form1);
        RETURN_IF_FAILED();
        const QPoint moved = Form1->frameGeometry().topLeft() + QPoint(40, 30);
        Form1->move(moved);
        QTRY_COMPARE_WITH_TIMEOUT(Form1->frameGeometry().topLeft(), moved, 5000);
        // Hidden once the window manager's report of the move has come and the game has heard it
        // as somebody's move: the widget's own geometry says so at once, before any report.
        QTRY_VERIFY_WITH_TIMEOUT(WindowFrame::of(Form1)->rules().touched(), 5000);
        Form1->hide();
        // Shown again once the window manager has let go of it and the game has heard so, as a
        // player would show it.
        QTRY_VERIFY_WITH_TIMEOUT(parentWindow(Form1) == DefaultRootWindow(display), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(Form1->windowHandle()->frameMargins().isNull(), 5000);
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        expectPlacedByFrame(Form1);
        RETURN_IF_FAILED();
        expectPlacedAgainByALaterFrame(Form1);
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
