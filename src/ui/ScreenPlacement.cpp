// Window placement. The frame's size is known only after the window manager has framed the
// window, so the first placement uses the window's own size and a watcher corrects it once.
#include "ui/ScreenPlacement.h"

#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// Places the window again when its frame's margins or its size change, until the window
// manager has framed it once.
class FrameWatcher : public QObject {
public:
    explicit FrameWatcher(QWidget* window)
        : QObject(window), window_(window), placedWith_(frameMargins(window)), placedSize_(window->size())
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::Move || type == QEvent::Show || type == QEvent::Resize || type == QEvent::Expose)
            QTimer::singleShot(0, this, [this] { correct(); });
        return false;
    }

private:
    void correct()
    {
        if (!window_ || !window_->isVisible())
            return;
        const QMargins margins = frameMargins(window_);
        if (margins == placedWith_ && window_->size() == placedSize_)
            return;
        placedWith_ = margins;
        placedSize_ = window_->size();
        placeNow(window_);
        if (!margins.isNull())
            deleteLater();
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
    window->winId(); // the native window, whose exposure tells that the frame is there
    placeNow(window);
    auto* watcher = new FrameWatcher(window);
    window->installEventFilter(watcher);
    window->windowHandle()->installEventFilter(watcher);
}

} // namespace ScreenPlacement
