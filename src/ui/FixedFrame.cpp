// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Fixed window size, with the Wayland exception.
#include "ui/FixedFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace FixedFrame {

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Puts the window back to its own size after a resize in a state that does not dictate one.
class OwnSize : public QObject {
public:
    explicit OwnSize(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
            QTimer::singleShot(0, this, [this] { restore(); });
        return false;
    }

private:
    void restore()
    {
        if (!window_ || (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QSize own = window_->minimumSize();
        if (!own.isEmpty() && window_->size() != own) // empty: the layout has not sized it yet
            window_->resize(own);
    }

    QPointer<QWidget> window_;
};

} // namespace

void keep(QWidget* window)
{
    // A window manager may still grant a resize from outside (a script, a tiling rule); the
    // window takes its own size back then, as it does after a maximised state on Wayland.
    window->installEventFilter(new OwnSize(window));
    if (!onWayland()) {
        window->layout()->setSizeConstraint(QLayout::SetFixedSize);
        return;
    }
    window->layout()->setSizeConstraint(QLayout::SetMinimumSize);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace FixedFrame
