// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The window's frame feeds its rules the window system's reports of one batch in the order they
// were sent: a window manager's move and the state that follows it, read together by a busy game.
// Runs on an X server with no window manager: the test sends what a window manager would.
#include "ui/frame/FrameRules.h"
#include "ui/frame/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <xcb/xcb.h>

#include <memory>

class ReportOrderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Display, int (*)(Display*)> windowManager{nullptr, XCloseDisplay};

    // The window's _NET_WM_STATE as a window manager sets it: full screen, or nothing (normal).
    void setState(Window window, bool fullScreen)
    {
        Display* d = windowManager.get();
        const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
        Atom full = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
        XChangeProperty(d, window, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&full),
                        fullScreen ? 1 : 0);
    }

    // A window manager's report of the window's place (a synthetic ConfigureNotify, root coordinates).
    void reportPlace(Window window, const QRect& client)
    {
        XEvent event{};
        event.xconfigure.type = ConfigureNotify;
        event.xconfigure.display = windowManager.get();
        event.xconfigure.event = window;
        event.xconfigure.window = window;
        event.xconfigure.x = client.x();
        event.xconfigure.y = client.y();
        event.xconfigure.width = client.width();
        event.xconfigure.height = client.height();
        XSendEvent(windowManager.get(), window, False, StructureNotifyMask, &event);
    }

    // Everything sent so far has reached the game's connection before it reads its next batch: a
    // round trip of the test's connection, then one of the game's own.
    void delivered()
    {
        XSync(windowManager.get(), False);
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        free(xcb_get_input_focus_reply(x11, xcb_get_input_focus(x11), nullptr));
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        windowManager.reset(XOpenDisplay(nullptr));
        QVERIFY(windowManager);
    }

    // Back from full screen: the window manager puts the window somewhere at its own size and
    // then says the state is over, in one batch. Read in that order, the place is the window
    // manager's on the way back and the window returns home; with the state first, the place
    // would count as a move by somebody, and become the window's own.
    void theStateOfABatchComesAfterItsPlaces()
    {
        QWidget window;
        window.setFixedSize(404, 459);
        WindowFrame::of(&window)->keepOwnSize();
        WindowFrame::of(&window)->place();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const FrameRules& rules = WindowFrame::of(&window)->rules();
        QTRY_VERIFY_WITH_TIMEOUT(rules.landed(), 5000);
        const QRect home = rules.ownPlace();
        QVERIFY(home.isValid());
        const auto id = static_cast<Window>(window.winId());

        setState(id, true);
        delivered();
        QTRY_COMPARE_WITH_TIMEOUT(rules.currentState(), FrameRules::State::FullScreen, 5000);

        const QRect onTheWayBack(QPoint(0, 0), home.size());
        reportPlace(id, onTheWayBack);
        setState(id, false);
        delivered();
        QTRY_COMPARE_WITH_TIMEOUT(rules.currentState(), FrameRules::State::Normal, 5000);
        QCOMPARE(rules.ownPlace(), home);
        QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), home, 5000);
        QCOMPARE(rules.ownPlace(), home);
    }
};

QTEST_MAIN(ReportOrderTest)
#include "ReportOrderTest.moc"
