// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The window's frame feeds its rules the window system's reports of one batch in the order they
// were sent, every one of them, and carries out what the rules ask for the state they end in: a
// window manager's move and the state that follows it, read together by a busy game. Runs on an
// X server with no window manager: the test sends what a window manager would, and sees what the
// game asks of one.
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

    // The window's _NET_WM_STATE as a window manager sets it: full screen, maximised, or nothing
    // (normal).
    enum class Set { Normal, FullScreen, Maximised };
    void setState(Window window, Set to)
    {
        Display* d = windowManager.get();
        const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
        Atom atoms[2] = {XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False), 0};
        int count = to == Set::Normal ? 0 : 1;
        if (to == Set::Maximised) {
            atoms[0] = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
            atoms[1] = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
            count = 2;
        }
        XChangeProperty(d, window, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(atoms),
                        count);
    }
    void setState(Window window, bool fullScreen) { setState(window, fullScreen ? Set::FullScreen : Set::Normal); }

    // Whether the game has asked the window manager to take the window out of its state (the
    // client message a window manager hears on the root window) since forgetAsks().
    bool normalAsked = false;
    bool askedNormal(Window window)
    {
        Display* d = windowManager.get();
        const Atom state = XInternAtom(d, "_NET_WM_STATE", False);
        while (XPending(d)) {
            XEvent event;
            XNextEvent(d, &event);
            if (event.type == ClientMessage && event.xclient.window == window && event.xclient.message_type == state
                && event.xclient.data.l[0] == 0)
                normalAsked = true;
        }
        return normalAsked;
    }
    void forgetAsks(Window window)
    {
        askedNormal(window);
        normalAsked = false;
    }

    // Where the X server has the window now (no window manager: what the game asked is done at once).
    QRect onTheServer(Window window)
    {
        Display* d = windowManager.get();
        XWindowAttributes attributes{};
        XGetWindowAttributes(d, window, &attributes);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
        return QRect(x, y, attributes.width, attributes.height);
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

    // A window of the game's fixed size, placed by its frame rules and shown: true once it has
    // landed where they placed it.
    static bool shownAndLanded(QWidget& window)
    {
        window.setFixedSize(404, 459);
        WindowFrame::of(&window)->keepOwnSize();
        WindowFrame::of(&window)->place();
        window.show();
        return QTest::qWaitForWindowExposed(&window)
            && QTest::qWaitFor([&window] { return WindowFrame::of(&window)->rules().landed(); }, 5000);
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        windowManager.reset(XOpenDisplay(nullptr));
        QVERIFY(windowManager);
        // To hear what the game asks of a window manager.
        XSelectInput(windowManager.get(), DefaultRootWindow(windowManager.get()), SubstructureNotifyMask);
    }

    // Back from full screen: the window manager puts the window somewhere at its own size and
    // then says the state is over, in one batch. Read in that order, the place is the window
    // manager's on the way back and the window returns home; with the state first, the place
    // would count as a move by somebody, and become the window's own.
    void theStateOfABatchComesAfterItsPlaces()
    {
        QWidget window;
        QVERIFY(shownAndLanded(window));
        const FrameRules& rules = WindowFrame::of(&window)->rules();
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

    // Dragged far past the left edge, the window is to come back to where its title bar can be
    // grabbed; a full screen that comes in the same batch overtakes that ask. While the state is
    // on, the game asks only that it end: a place asked for before it would take the window out
    // of the state there, wherever the rules then send it.
    void anAskThatAStateOvertookIsNotCarriedOut()
    {
        QWidget window;
        QVERIFY(shownAndLanded(window));
        const FrameRules& rules = WindowFrame::of(&window)->rules();
        const auto id = static_cast<Window>(window.winId());
        delivered();
        const QRect home = onTheServer(id);
        forgetAsks(id);

        reportPlace(id, QRect(QPoint(-390, home.y()), home.size()));
        setState(id, true);
        delivered();
        QTRY_COMPARE_WITH_TIMEOUT(rules.currentState(), FrameRules::State::FullScreen, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(askedNormal(id), 5000);
        delivered(); // what the game asked with it has reached the server
        QCOMPARE(onTheServer(id), home);
    }

    // A move that the window manager answers just before a maximise, read together with it by a
    // busy game: every report counts (none dropped as a pile of high-frequency events), so the
    // move is the window's own and it comes back there from the maximised state.
    void aMoveJustBeforeAMaximiseIsHeard()
    {
        QWidget window;
        QVERIFY(shownAndLanded(window));
        const FrameRules& rules = WindowFrame::of(&window)->rules();
        const auto id = static_cast<Window>(window.winId());
        const QRect home = rules.ownPlace();
        const QRect moved(home.topLeft() + QPoint(-200, -100), home.size());

        // All sent while the game handles nothing: one pile for it to read.
        reportPlace(id, moved);
        reportPlace(id, QRect(0, 0, 1024, 768));
        setState(id, Set::Maximised);
        forgetAsks(id);
        delivered();
        QTRY_COMPARE_WITH_TIMEOUT(rules.currentState(), FrameRules::State::Maximised, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(askedNormal(id), 5000);
        // Back from the state where the move had put it, as a window manager puts it back.
        reportPlace(id, moved);
        setState(id, Set::Normal);
        delivered();
        QTRY_COMPARE_WITH_TIMEOUT(rules.currentState(), FrameRules::State::Normal, 5000);
        QCOMPARE(rules.ownPlace(), moved);
    }
};

QTEST_MAIN(ReportOrderTest)
#include "ReportOrderTest.moc"
