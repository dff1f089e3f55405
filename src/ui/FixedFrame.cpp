// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Fixed window size: resizes, maximised and full-screen states from outside are undone.
#include "ui/FixedFrame.h"

#include "ui/WindowSystem.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace FixedFrame {

namespace {

// Puts the window back to its own size after a resize in a state that does not dictate one,
// where it stood: a maximised or full-screen state undone returns it to its last normal place.
class OwnSize : public QObject {
public:
    explicit OwnSize(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::Resize || type == QEvent::Move || type == QEvent::WindowStateChange)
            QTimer::singleShot(0, this, [this] { restore(); });
        // A Wayland compositor wants a frame in the state it configured before the state is
        // given back, or it ends the connection: the undo waits for the window's next update,
        // and runs once that update has drawn and committed the frame.
        if (type == QEvent::UpdateRequest && awaitingFrame_) {
            awaitingFrame_ = false;
            frameDrawn_ = true;
            QTimer::singleShot(0, this, [this] { restore(); });
        }
        return false;
    }

private:
    // Where the window system last said the window is. The widget's own geometry runs ahead to
    // whatever was last asked for, and a request that the window system has not carried out yet
    // (fluxbox may still be making the window full-screen) would look done.
    QRect nativeGeometry() const
    {
        const QWindow* handle = window_->windowHandle();
        return handle ? handle->geometry() : window_->geometry();
    }

    // Asks for that geometry, also where the widget believes it has it already.
    void setPlace(const QRect& place)
    {
        window_->setGeometry(place);
        if (QWindow* handle = window_->windowHandle(); handle && handle->geometry() != place)
            handle->setGeometry(place);
    }

    void restore()
    {
        if (!window_)
            return;
        const QRect now = nativeGeometry();
        // A window manager that ignores the fixed size (fluxbox, icewm), or a Wayland compositor,
        // may still maximise it or make it full-screen: the state is undone, and the size and
        // place come back with it. (On Wayland the window may take the compositor's size for a
        // frame first, as the protocol asks, so it is not fixed there.)
        const Qt::WindowStates enlarged = window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        const QSize own = window_->minimumSize();
        if (enlarged)
            sinceEnlarged_.start();
        // A larger size without such a state: the stretch of a window manager that tells of the
        // state after it, or a move that also resized (fluxbox answers a move asked of it so).
        // Which one it was shows only if a state follows: until then the place is not recorded
        // as the window's own, and it is looked at again once it can no longer follow.
        else if (normal_.isValid() && (now.width() > own.width() || now.height() > own.height())) {
            sinceStretched_.start();
            QTimer::singleShot(kEnlargingMs + 50, this, [this] { restore(); });
        }
        if (enlarged) {
            if (WindowSystem::isWayland() && !frameDrawn_) {
                if (!awaitingFrame_ && window_->windowHandle()) {
                    awaitingFrame_ = true;
                    window_->windowHandle()->installEventFilter(this);
                    window_->windowHandle()->requestUpdate();
                }
                return;
            }
            frameDrawn_ = false;
            undoing_ = true;
            window_->setWindowState(window_->windowState() & ~enlarged);
            return;
        }
        if (own.isEmpty()) // empty: the layout has not sized it yet
            return;
        // On Wayland the size comes back with the compositor's next configuration; a size set
        // before it arrives would break the protocol.
        if (WindowSystem::isWayland() && undoing_) {
            undoing_ = now.size() != own;
            return;
        }
        if (now.size() != own) {
            // The corner stays where it is, or goes back to where it was before an enlarged state.
            const QPoint corner = undoing_ && normal_.isValid() ? normal_.topLeft() : now.topLeft();
            setPlace(QRect(corner, own));
            return;
        }
        if (undoing_ && normal_.isValid() && now != normal_) {
            setPlace(normal_);
            return;
        }
        undoing_ = false;
        // A window manager that maximises may first move and stretch the window and tell of
        // the new state after, or the other way round: the places it passes through around an
        // enlargement are not the player's, and the window goes back to its own.
        if (sinceEnlarged_.isValid() && !sinceEnlarged_.hasExpired(kEnlargingMs)) {
            if (normal_.isValid() && now != normal_)
                setPlace(normal_);
            return;
        }
        if (sinceStretched_.isValid() && !sinceStretched_.hasExpired(kEnlargingMs))
            return;
        normal_ = now;
    }

    static constexpr int kEnlargingMs = 500;
    QPointer<QWidget> window_;
    QRect normal_;                // the window's last place of its own, at its own size, in the normal state
    QElapsedTimer sinceEnlarged_; // since it was last seen in an enlarged state
    QElapsedTimer sinceStretched_; // since it was last seen larger than its own size without one
    bool undoing_ = false;      // an enlarged state is being undone
    bool awaitingFrame_ = false; // Wayland: waiting for the window's next update in an enlarged state
    bool frameDrawn_ = false;    // Wayland: that update has drawn the enlarged state's frame
};

} // namespace

void keep(QWidget* window)
{
    // A window manager may still grant a resize from outside (a script, a tiling rule); the
    // window takes its own size back then, as it does after a maximised state on Wayland.
    window->installEventFilter(new OwnSize(window));
    // Windows gives a window so marked a frame that cannot be dragged larger and no maximise
    // button (Wine then tells the window manager the size is fixed, too); others ignore it.
    window->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    if (!WindowSystem::isWayland()) {
        window->layout()->setSizeConstraint(QLayout::SetFixedSize);
        return;
    }
    window->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace FixedFrame
