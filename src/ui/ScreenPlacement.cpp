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

// X11 tells of a new or changed frame only through a property of the window
// (_NET_FRAME_EXTENTS), which Qt notes without telling the widget. Any property change of the
// window is reason enough to look at its margins again; they are cached until then. The event
// is read by the X protocol's layout, so no X11 header is needed and other platforms never match.
bool isX11PropertyChangeOf(const QByteArray& eventType, void* message, WId window)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* bytes = static_cast<const unsigned char*>(message);
    constexpr unsigned char kPropertyNotify = 28;
    if ((bytes[0] & 0x7f) != kPropertyNotify)
        return false;
    std::uint32_t changed = 0;
    std::memcpy(&changed, bytes + 4, sizeof changed);
    return changed == window;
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
        if (window_ && window_->windowHandle() && isX11PropertyChangeOf(eventType, message, window_->winId()))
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
        if (margins == placedWith_ && window_->size() == placedSize_)
            return;
        placeNow(window_);
        placedNow();
    }

    QPointer<QWidget> window_;
    QMargins placedWith_;
    QSize placedSize_;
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
