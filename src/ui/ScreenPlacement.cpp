// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Window placement. The frame's size is known only after the window manager has framed the
// window, which may be late (a busy machine, a window manager that starts after the game), so
// the first placement uses the window's own size and a watcher places it again whenever the
// frame appears or changes. A move of the user's changes no frame and is left alone.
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

#include <cstdint>
#include <cstring>

namespace ScreenPlacement {

namespace {

QMargins frameMargins(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

void placeNow(QWidget* window)
{
    const QRect available = window->screen()->availableGeometry();
    const QMargins margins = frameMargins(window);
    const QSize frame = window->size().grownBy(margins);
    window->move(frameTopLeft(available, frame));
}

// X11 tells of a new or changed frame through events that Qt notes without telling the widget:
// the window is put into the window manager's frame (ReparentNotify), and the frame's extents
// are published as a property of the window (PropertyNotify of _NET_FRAME_EXTENTS). Either is
// reason enough to look at the margins again; Qt caches them until then. The events are read
// by the X protocol's layout, so no X11 header is needed, and on other platforms none matches.
bool isX11FrameEventOf(const QByteArray& eventType, void* message, WId window)
{
    if (eventType != "xcb_generic_event_t")
        return false;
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
        return false;
    std::uint32_t about = 0;
    std::memcpy(&about, bytes + windowField, sizeof about);
    return about == window;
}

// Places the window again whenever its frame's margins or its size change.
class FrameWatcher : public QObject, public QAbstractNativeEventFilter {
public:
    static constexpr const char* kName = "frameWatcher";

    explicit FrameWatcher(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QLatin1String(kName));
        placedNow();
        window->installEventFilter(this);
        window->windowHandle()->installEventFilter(this);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatcher() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    // The window was just placed with the frame it has now.
    void placedNow()
    {
        placedWith_ = frameMargins(window_);
        placedSize_ = window_->size();
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (window_ && window_->windowHandle() && isX11FrameEventOf(eventType, message, window_->winId()))
            scheduleCorrection();
        return false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Resize || type == QEvent::Expose)
            scheduleCorrection();
        return false;
    }

private:
    void scheduleCorrection()
    {
        QTimer::singleShot(0, this, [this] { correct(); });
    }

    void correct()
    {
        // A maximised, full-screen or minimised window is where its state puts it.
        if (!window_ || !window_->isVisible()
            || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return;
        const QMargins margins = frameMargins(window_);
        if (margins != placedWith_ || window_->size() != placedSize_) {
            placeNow(window_);
            placedNow();
            framedAt_.start();
            return;
        }
        // A window manager that takes the window over while it is already shown (one started
        // after it) may still put the frame where the window stood before, after the program
        // has placed it: a move right after a new frame is the window manager settling, and the
        // window goes back. Later moves are the user's and stay.
        if (framedAt_.isValid() && !framedAt_.hasExpired(kSettlingMs)
            && window_->frameGeometry().topLeft() != placedAt()) {
            placeNow(window_);
        }
    }

    QPoint placedAt() const
    {
        return frameTopLeft(window_->screen()->availableGeometry(), window_->size().grownBy(placedWith_));
    }

    static constexpr int kSettlingMs = 2000;
    QPointer<QWidget> window_;
    QMargins placedWith_;
    QSize placedSize_;
    QElapsedTimer framedAt_; // when the window was last placed for a new frame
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
        static_cast<FrameWatcher*>(watcher)->placedNow();
    else
        new FrameWatcher(window);
}

} // namespace ScreenPlacement
