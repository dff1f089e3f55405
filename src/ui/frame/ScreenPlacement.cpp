// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Window placement. The frame's size is known only after the window manager has framed the
// window, which may be late (a busy machine, a window manager that starts after the game), so
// the first placement uses the window's own size and the window is placed again when the frame
// appears or changes, until somebody moves it. Moves stay; the title bar stays reachable.
#include "ui/frame/ScreenPlacement.h"

#include "ui/frame/FrameRules.h"
#include "ui/frame/WindowFrame.h"

#include <QWidget>

namespace ScreenPlacement {

QPoint frameTopLeft(const QRect& available, const QSize& frame)
{
    return FrameRules::frameTopLeft(available, frame);
}

void centreOnScreen(QWidget* window)
{
    WindowFrame::of(window)->place();
}

bool hasLanded(QWidget* window)
{
    return WindowFrame::of(window)->rules().landed();
}

} // namespace ScreenPlacement
