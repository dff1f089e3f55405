// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The window system's reports into the frame rules, and the rules' asks back out.
#include "ui/frame/WindowFrame.h"

#include "ui/startup/WindowSystem.h"
#include "ui/frame/X11WindowManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

} // namespace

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
    readsX11State_ = X11WindowManager::isAvailable();
    // Every report of the window's place and size counts: Qt would otherwise drop those that pile
    // up while the game is busy (a move that the window manager answers just before a maximise
    // would never be heard, and the window would go back to the place before the move). The game
    // has no pointer motion to speak of, which the same compression would spare.
    if (readsX11State_)
        QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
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
    QWindow* handle = window_->windowHandle();
    if (!handle)
        return;
    handle->installEventFilter(this); // installed once: a second install only moves it first
    if (!watchingScreens_) {
        watchingScreens_ = true;
        connect(handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
            watchScreen(screen);
            if (window_)
                syncSurroundings();
        });
        watchScreen(handle->screen());
    }
}

// A work area changes without any report of the window's own: a taskbar or panel that comes
// later (a window manager that starts after the game), or that is added or taken away.
void WindowFrame::watchScreen(QScreen* screen)
{
    disconnect(screenWatch_);
    if (screen)
        screenWatch_ = connect(screen, &QScreen::availableGeometryChanged, this, [this] {
            if (window_)
                syncSurroundings();
        });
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
    // X11 tells of a new or changed frame through events that Qt notes without telling the
    // window: the window is put into the window manager's frame (ReparentNotify), and the
    // frame's extents are published as a property of the window (PropertyNotify of
    // _NET_FRAME_EXTENTS). Qt reads the margins anew once either has come.
    // internalWinId(): asking winId() here could make native windows of its own.
    if (!readsX11State_ || !window_ || !window_->internalWinId())
        return false;
    const X11WindowManager::Report report = X11WindowManager::reportOf(eventType, message, window_->internalWinId());
    if (report.state) {
        // Qt reads the window system's events in batches and delivers their geometry to the
        // window only after the whole batch: the state waits for the places reported before it.
        QTimer::singleShot(0, this, [this, state = *report.state] {
            if (window_)
                feedState(state);
        });
    }
    if (report.reframed) {
        // The margins Qt reads now are the new frame's once its extents are published.
        QTimer::singleShot(0, this, [this] {
            if (!window_)
                return;
            record("reframed");
            handle(rules_.reframed());
            syncSurroundings();
        });
    } else if (report.propertyChanged) {
        QTimer::singleShot(0, this, [this] {
            if (window_)
                syncSurroundings();
        });
    }
    return false;
}

void WindowFrame::feedState(FrameRules::State state)
{
    if (state == stateFed_)
        return;
    stateFed_ = state;
    record("state %s", stateName(state));
    // A place asked for before the window went into a state, and not yet carried out, would take
    // it out of that state: the rules' answer to the state stands in its place.
    if (state != FrameRules::State::Normal)
        pending_.geometry.reset();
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
        if (readsX11State_ && window_->internalWinId())
            X11WindowManager::askNormal(window_->internalWinId());
    }
    if (ask.geometry) {
        // Asked of the native window too where the widget believes it has that geometry already.
        window_->setGeometry(*ask.geometry);
        if (handleWindow && handleWindow->geometry() != *ask.geometry)
            handleWindow->setGeometry(*ask.geometry);
    }
}
