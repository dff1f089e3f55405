// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Window placement. The frame's size is known only after the window manager has framed the
// window, which may be late (a busy machine, a window manager that starts after the game), so
// the first placement uses the window's own size and a watcher places it again when the frame
// appears or changes, until somebody moves it. Moves stay; the title bar stays reachable.
#include "ui/ScreenPlacement.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace ScreenPlacement {

namespace {

QMargins frameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// Puts the frame's corner there. The client's own place is set, computed from the margins read
// now: Qt's frame-relative move() may still use margins from before the frame changed.
void moveFrameTo(QWidget* window, const QPoint& frameCorner)
{
    const QMargins margins = frameMargins(window);
    window->setGeometry(QRect(frameCorner + QPoint(margins.left(), margins.top()), window->size()));
}

void placeNow(QWidget* window)
{
    const QRect available = window->screen()->availableGeometry();
    const QSize frame = window->size().grownBy(frameMargins(window));
    moveFrameTo(window, frameTopLeft(available, frame));
}

// X11 tells of a new or changed frame through events that Qt notes without telling the widget:
// the window is put into the window manager's frame (ReparentNotify), and the frame's extents
// are published as a property of the window (PropertyNotify of _NET_FRAME_EXTENTS). Either is
// reason enough to look at the margins again; Qt caches them until then. The events are read
// by the X protocol's layout, so no X11 header is needed, and on other platforms none matches.
enum class FrameEvent { None, Reframed, PropertyChanged };

FrameEvent x11FrameEventOf(const QByteArray& eventType, void* message, WId window)
{
    if (eventType != "xcb_generic_event_t")
        return FrameEvent::None;
    const auto* bytes = static_cast<const unsigned char*>(message);
    constexpr unsigned char kReparentNotify = 21;
    constexpr unsigned char kPropertyNotify = 28;
    const unsigned char type = bytes[0] & 0x7f;
    std::size_t windowField = 0; // where the event names the window it is about
    if (type == kPropertyNotify)
        windowField = 4;
    else if (type == kReparentNotify)
        windowField = 8;
    else
        return FrameEvent::None;
    std::uint32_t about = 0;
    std::memcpy(&about, bytes + windowField, sizeof about);
    if (about != window)
        return FrameEvent::None;
    return type == kReparentNotify ? FrameEvent::Reframed : FrameEvent::PropertyChanged;
}

// Places the window once its frame is known, and again only while nobody has moved it: when the
// frame's margins or the screen's work area it was placed by change. A move by the player or
// the window manager stays, unless it leaves the title bar outside the work area; then the
// window goes the shortest way back in.
class FrameWatcher : public QObject, public QAbstractNativeEventFilter {
public:
    static constexpr const char* kName = "frameWatcher";

    explicit FrameWatcher(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QLatin1String(kName));
        landingCheck_.setObjectName(QStringLiteral("landingCheck"));
        landingCheck_.setSingleShot(true);
        landingCheck_.setInterval(kLandingMs + 50);
        connect(&landingCheck_, &QTimer::timeout, this, [this] { check(); });
        placedNow();
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    // The window was just placed by the frame and work area it has now.
    void placedNow()
    {
        placedWith_ = frameMargins(window_);
        placedOn_ = window_->screen()->availableGeometry();
        placedAt_ = frameTopLeft(placedOn_, window_->size().grownBy(placedWith_));
        landed_ = false;
        sincePlaced_.start();
        // If nothing else happens meanwhile, look once the placement has had its time to land.
        landingCheck_.start();
    }

    // Shown again (the numbered board): placed afresh, as on its first showing.
    void reset()
    {
        touched_ = false;
        placedNow();
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // internalWinId(): asking winId() here could make native windows of its own.
        if (!window_ || !window_->internalWinId())
            return false;
        switch (x11FrameEventOf(eventType, message, window_->internalWinId())) {
        case FrameEvent::Reframed:
            // Put into a frame (or taken out of one): the positions the window manager reports
            // while it frames the window are its own, not a move, until the placement lands.
            landed_ = false;
            sincePlaced_.start();
            landingCheck_.start();
            scheduleCheck();
            break;
        case FrameEvent::PropertyChanged:
            scheduleCheck();
            break;
        case FrameEvent::None:
            break;
        }
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Resize || type == QEvent::Expose)
            scheduleCheck();
        return false;
    }

private:
    void scheduleCheck()
    {
        QTimer::singleShot(0, this, [this] { check(); });
    }

    void check()
    {
        // A maximised, full-screen or minimised window is where its state puts it.
        if (!window_ || !window_->isVisible()
            || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        const QRect available = window_->screen()->availableGeometry();
        if (!touched_ && (frameMargins(window_) != placedWith_ || available != placedOn_)) {
            placeNow(window_);
            placedNow();
            return;
        }
        // Where the window system last said the window is: the widget's own geometry runs
        // ahead of it, to the place asked for, and a report of an earlier request that arrives
        // after that would look like a move.
        const QRect frame = window_->windowHandle()->frameGeometry();
        if (frame.topLeft() == placedAt_) {
            // Only a window on the screen has landed: until it is mapped, its place is the one
            // asked for, not yet the window system's answer.
            if (window_->windowHandle()->isExposed())
                landed_ = true;
            return;
        }
        // Until the placement has landed, another position is the window manager still framing
        // the window or our own move on its way, not somebody's move.
        if (!landed_ && !sincePlaced_.hasExpired(kLandingMs))
            return;
        // A window of fixed size that the window manager has stretched is on its way into a
        // maximised or full-screen state whose news may still come (fluxbox tells of the state
        // after it has moved and stretched the window), or it is about to take its own size
        // back. The places it passes through meanwhile are not moves, nor ones to correct:
        // a correction then would become the window's place of its own.
        if (isStretched())
            return;
        touched_ = true;
        const QPoint reachable = withTitleBarIn(available, frame);
        if (reachable != frame.topLeft())
            moveFrameTo(window_, reachable);
    }

    bool isStretched() const
    {
        const QSize own = window_->minimumSize();
        return own == window_->maximumSize() && window_->windowHandle()->geometry().size() != own;
    }

    // The nearest frame position whose title bar lies in the work area: its top edge inside,
    // and at least the frame's left corner or its width's worth inside from the left.
    static QPoint withTitleBarIn(const QRect& available, const QRect& frame)
    {
        QPoint at = frame.topLeft();
        at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() - kTitleBarReach)));
        at.setX(std::clamp(at.x(), available.left() - frame.width() + kTitleBarReach,
                           std::max(available.left(), available.right() - kTitleBarReach)));
        return at;
    }

    static constexpr int kTitleBarReach = 40; // pixels of title bar that stay on the screen to grab
    static constexpr int kLandingMs = 1000;   // how long a placement may take to reach the screen
    QPointer<QWidget> window_;
    QMargins placedWith_;
    QRect placedOn_;
    QPoint placedAt_;       // where the frame was asked to go
    bool touched_ = false;  // moved by the player or the window manager since it was placed
    bool landed_ = false;   // the frame has been seen where it was asked to go
    QElapsedTimer sincePlaced_;
    QTimer landingCheck_{this}; // one look once the latest placement has had its time to land
};

} // namespace

QPoint frameTopLeft(const QRect& available, const QSize& frame)
{
    if (frame.width() > available.width() || frame.height() > available.height())
        return available.topLeft();
    return available.topLeft()
        + QPoint((available.width() - frame.width()) / 2, (available.height() - frame.height()) / 2);
}

void centreOnScreen(QWidget* window)
{
    window->winId(); // the native window, whose exposure and properties tell of the frame
    placeNow(window);
    if (auto* watcher = window->findChild<QObject*>(QLatin1String(FrameWatcher::kName), Qt::FindDirectChildrenOnly))
        static_cast<FrameWatcher*>(watcher)->reset();
    else
        new FrameWatcher(window);
}

} // namespace ScreenPlacement
