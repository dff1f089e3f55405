// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The window system's reports into the frame rules, and the rules' asks back out.
#include "ui/WindowFrame.h"

#include "ui/WindowSystem.h"

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef SLIDEGAME_HAS_XCB
#include <QGuiApplication>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <memory>
#include <utility>
#endif
#ifdef SLIDEGAME_RECORD_FRAME_EVENTS
#include <cstdio>
#endif

namespace {

constexpr const char* kName = "windowFrame";

#ifdef SLIDEGAME_RECORD_FRAME_EVENTS
// A recording build writes every report and ask, in the rules' own terms, for the tests' fixtures.
void record(const char* format, auto... values)
{
    std::fputs("frame: ", stderr);
    if constexpr (sizeof...(values) == 0)
        std::fputs(format, stderr);
    else
        std::fprintf(stderr, format, values...);
    std::fputc('\n', stderr);
}
void recordAsk(const FrameRules::Ask& ask)
{
    if (ask.normalState)
        record("  -> normal");
    if (ask.geometry)
        record("  -> geometry %d %d %d %d", ask.geometry->x(), ask.geometry->y(), ask.geometry->width(),
               ask.geometry->height());
}
#else
void record(const char*, auto...) {}
void recordAsk(const FrameRules::Ask&) {}
#endif

const char* stateName(FrameRules::State state)
{
    switch (state) {
    case FrameRules::State::Maximised: return "maximised";
    case FrameRules::State::FullScreen: return "fullscreen";
    case FrameRules::State::Minimised: return "minimised";
    case FrameRules::State::Normal: break;
    }
    return "normal";
}

FrameRules::State stateOf(Qt::WindowStates states)
{
    if (states & Qt::WindowMinimized)
        return FrameRules::State::Minimised;
    if (states & Qt::WindowFullScreen)
        return FrameRules::State::FullScreen;
    if (states & Qt::WindowMaximized)
        return FrameRules::State::Maximised;
    return FrameRules::State::Normal;
}

#ifdef SLIDEGAME_HAS_XCB
xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

#endif

} // namespace

#ifdef SLIDEGAME_HAS_XCB
// The state the window manager has given the window, from its _NET_WM_STATE as it stands. Qt's
// own account of it misses a window manager that deletes the property rather than emptying it
// (fluxbox, leaving full screen), and then misses the next request for that state too.
struct NetWmState {
    xcb_atom_t property = XCB_ATOM_NONE;
    xcb_atom_t fullScreen = XCB_ATOM_NONE;
    xcb_atom_t maximisedVert = XCB_ATOM_NONE;
    xcb_atom_t maximisedHorz = XCB_ATOM_NONE;
    xcb_atom_t hidden = XCB_ATOM_NONE;

    explicit NetWmState(xcb_connection_t* connection)
        : property(atomNamed(connection, "_NET_WM_STATE")),
          fullScreen(atomNamed(connection, "_NET_WM_STATE_FULLSCREEN")),
          maximisedVert(atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_VERT")),
          maximisedHorz(atomNamed(connection, "_NET_WM_STATE_MAXIMIZED_HORZ")),
          hidden(atomNamed(connection, "_NET_WM_STATE_HIDDEN"))
    {
    }

    FrameRules::State read(xcb_connection_t* connection, xcb_window_t window) const
    {
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 64), nullptr),
            &std::free);
        if (!reply || reply->format != 32)
            return FrameRules::State::Normal;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const auto* end = atoms + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t);
        const auto has = [&](xcb_atom_t atom) { return std::find(atoms, end, atom) != end; };
        if (has(hidden))
            return FrameRules::State::Minimised;
        if (has(fullScreen))
            return FrameRules::State::FullScreen;
        if (has(maximisedVert) && has(maximisedHorz))
            return FrameRules::State::Maximised;
        return FrameRules::State::Normal;
    }

    // Asks the window manager to take the window out of its maximised and full-screen states, as
    // the EWMH has a client ask: Qt asks only when its own idea of the state is enlarged, and
    // that idea may be behind the window manager's.
    void askNormal(xcb_connection_t* connection, xcb_window_t window) const
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        for (const auto& [first, second] : {std::pair{fullScreen, xcb_atom_t(XCB_ATOM_NONE)},
                                            std::pair{maximisedVert, maximisedHorz}}) {
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = window;
            message.type = property;
            message.data.data32[0] = 0; // _NET_WM_STATE_REMOVE
            message.data.data32[1] = first;
            message.data.data32[2] = second;
            message.data.data32[3] = 1; // from an application
            xcb_send_event(connection, 0, screen->root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&message));
        }
        xcb_flush(connection);
    }
};
#else
struct NetWmState {};
#endif

WindowFrame* WindowFrame::of(QWidget* window)
{
    if (auto* frame = window->findChild<WindowFrame*>(QLatin1String(kName), Qt::FindDirectChildrenOnly))
        return frame;
    return new WindowFrame(window);
}

WindowFrame::WindowFrame(QWidget* window)
    : QObject(window), window_(window), rules_(WindowSystem::isWayland())
{
    setObjectName(QLatin1String(kName));
#ifdef SLIDEGAME_HAS_XCB
    if (xcb_connection_t* connection = WindowSystem::name().startsWith(QLatin1String("xcb")) ? x11Connection() : nullptr) {
        netWmState_ = std::make_unique<NetWmState>(connection);
        readsX11State_ = true;
    }
#endif
    window->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowFrame::~WindowFrame() { QCoreApplication::instance()->removeNativeEventFilter(this); }

void WindowFrame::keepOwnSize()
{
    keepsOwnSize_ = true;
}

void WindowFrame::watchHandle()
{
    if (QWindow* handle = window_->windowHandle())
        handle->installEventFilter(this); // installed once: a second install only moves it first
}

void WindowFrame::place()
{
    window_->winId(); // the native window, whose reports tell of the frame
    watchHandle();
    syncSurroundings();
    record("place %d %d", window_->width(), window_->height());
    handle(rules_.place(window_->size()));
    carryOut(); // at once: the window is about to be shown there
}

QSize WindowFrame::ownSizeNow() const
{
    if (!keepsOwnSize_)
        return {};
    // Empty until the layout has sized the window.
    return window_->minimumSize();
}

void WindowFrame::syncSurroundings()
{
    if (const QSize own = ownSizeNow(); own != ownFed_) {
        ownFed_ = own;
        record("own %d %d", own.width(), own.height());
        handle(rules_.ownSize(own));
    }
    if (const QScreen* screen = window_->screen()) {
        if (const QRect available = screen->availableGeometry(); available != availableFed_) {
            availableFed_ = available;
            record("workarea %d %d %d %d", available.x(), available.y(), available.width(), available.height());
            handle(rules_.workArea(available));
        }
    }
    const QWindow* handleWindow = window_->windowHandle();
    if (const QMargins margins = handleWindow ? handleWindow->frameMargins() : QMargins(); margins != marginsFed_) {
        marginsFed_ = margins;
        record("frame %d %d %d %d", margins.left(), margins.top(), margins.right(), margins.bottom());
        handle(rules_.frame(margins));
    }
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (!window_)
        return false;
    QWindow* handleWindow = window_->windowHandle();
    if (watched == window_) {
        if (event->type() == QEvent::Hide) {
            record("hidden");
            handle(rules_.hidden());
        } else if (event->type() == QEvent::Show) {
            watchHandle();
        }
        return false;
    }
    if (watched != handleWindow)
        return false;
    // The window's own events carry the window system's reports, in its order: the place and
    // size in the move and resize events (the window's geometry may already be a later one).
    switch (event->type()) {
    case QEvent::Resize:
        reported_.setSize(static_cast<QResizeEvent*>(event)->size());
        break;
    case QEvent::Move:
        reported_.moveTopLeft(static_cast<QMoveEvent*>(event)->pos());
        break;
    case QEvent::Expose:
    case QEvent::WindowStateChange:
        break;
    case QEvent::UpdateRequest:
        // A Wayland compositor wants a frame in the state it configured before the state is given
        // back, or it ends the connection: the undo waits for the window's next update, and runs
        // once that update has drawn and committed the frame.
        if (awaitingFrame_) {
            awaitingFrame_ = false;
            frameDrawn_ = true;
            pending_.normalState = true;
            if (!scheduled_) {
                scheduled_ = true;
                QTimer::singleShot(0, this, [this] { carryOut(); });
            }
        }
        return false;
    default:
        return false;
    }
    syncSurroundings();
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        record("geometry %d %d %d %d", reported_.x(), reported_.y(), reported_.width(), reported_.height());
        handle(rules_.geometry(reported_));
        break;
    case QEvent::Expose:
        record("exposed %d", handleWindow->isExposed() ? 1 : 0);
        handle(rules_.exposed(handleWindow->isExposed()));
        break;
    case QEvent::WindowStateChange:
        // On X11 the state comes from the window manager's property itself (below).
        if (!readsX11State_)
            feedState(stateOf(handleWindow->windowStates()));
        break;
    default:
        break;
    }
    return false;
}

bool WindowFrame::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
#ifdef SLIDEGAME_HAS_XCB
    // X11 tells of a new or changed frame through events that Qt notes without telling the
    // window: the window is put into the window manager's frame (ReparentNotify), and the
    // frame's extents are published as a property of the window (PropertyNotify of
    // _NET_FRAME_EXTENTS). Qt reads the margins anew once either has come.
    // internalWinId(): asking winId() here could make native windows of its own.
    if (eventType != "xcb_generic_event_t" || !window_ || !window_->internalWinId())
        return false;
    const auto* generic = static_cast<const xcb_generic_event_t*>(message);
    const auto id = static_cast<xcb_window_t>(window_->internalWinId());
    switch (generic->response_type & 0x7f) {
    case XCB_REPARENT_NOTIFY:
        if (reinterpret_cast<const xcb_reparent_notify_event_t*>(generic)->window == id) {
            // The margins Qt reads now are the new frame's once its extents are published.
            QTimer::singleShot(0, this, [this] {
                if (!window_)
                    return;
                record("reframed");
                handle(rules_.reframed());
                syncSurroundings();
            });
        }
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(generic);
        if (property->window != id)
            break;
        if (readsX11State_ && property->atom == netWmState_->property) {
            feedState(property->state == XCB_PROPERTY_DELETE ? FrameRules::State::Normal
                                                             : netWmState_->read(x11Connection(), id));
        }
        QTimer::singleShot(0, this, [this] {
            if (window_)
                syncSurroundings();
        });
        break;
    }
    default:
        break;
    }
#else
    (void)eventType;
    (void)message;
#endif
    return false;
}

void WindowFrame::feedState(FrameRules::State state)
{
    if (state == stateFed_)
        return;
    stateFed_ = state;
    record("state %s", stateName(state));
    handle(rules_.state(state));
}

void WindowFrame::handle(const FrameRules::Ask& ask)
{
    recordAsk(ask);
    if (ask.geometry)
        pending_.geometry = ask.geometry;
    pending_.normalState = pending_.normalState || ask.normalState;
    if ((ask.geometry || ask.normalState) && !scheduled_) {
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] { carryOut(); });
    }
}

void WindowFrame::carryOut()
{
    scheduled_ = false;
    if (!window_)
        return;
    const FrameRules::Ask ask = pending_;
    pending_ = {};
    QWindow* handleWindow = window_->windowHandle();
    if (ask.normalState) {
        const Qt::WindowStates enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (WindowSystem::isWayland() && !frameDrawn_ && handleWindow) {
            if (!awaitingFrame_) {
                awaitingFrame_ = true;
                handleWindow->requestUpdate();
            }
            pending_.geometry = ask.geometry;
            return;
        }
        frameDrawn_ = false;
        // The widget's idea of the state may be ahead of or behind the window system's: the
        // request goes to the native window too, and on X11 to the window manager itself, so
        // that it is made even where Qt believes the window is normal already.
        window_->setWindowState(window_->windowState() & ~enlarged);
        if (handleWindow && (handleWindow->windowStates() & enlarged))
            handleWindow->setWindowStates(handleWindow->windowStates() & ~enlarged);
#ifdef SLIDEGAME_HAS_XCB
        if (readsX11State_ && window_->internalWinId())
            netWmState_->askNormal(x11Connection(), static_cast<xcb_window_t>(window_->internalWinId()));
#endif
    }
    if (ask.geometry) {
        // Asked of the native window too where the widget believes it has that geometry already.
        window_->setGeometry(*ask.geometry);
        if (handleWindow && handleWindow->geometry() != *ask.geometry)
            handleWindow->setGeometry(*ask.geometry);
    }
}
