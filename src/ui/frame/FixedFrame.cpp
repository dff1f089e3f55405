// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Fixed window size: resizes, maximised and full-screen states from outside are undone.
#include "ui/frame/FixedFrame.h"

#include "ui/frame/WindowFrame.h"
#include "ui/startup/WindowSystem.h"

#include <QLayout>
#include <QWidget>

namespace FixedFrame {

void keep(QWidget* window)
{
    // A window manager may still grant a resize from outside (a script, a tiling rule), and one
    // that ignores the fixed size (fluxbox, icewm) may maximise it or make it full-screen: the
    // window takes its own size and place back then.
    WindowFrame::of(window)->keepOwnSize();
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
