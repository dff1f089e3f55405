// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Where a window first appears: centred on the screen's available area by its outer size, the
// window manager's frame included; a window too large for that area goes to its top-left
// corner, so the title bar and the menu stay reachable.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ScreenPlacement {

// The frame's top-left corner for a frame of that size on that available area.
QPoint frameTopLeft(const QRect& available, const QSize& frame);

// Places the window now, and again once the window manager has put its frame around it.
void centreOnScreen(QWidget* window);

// The window has been seen on the screen where it was last placed: what happens from now on is
// news to its placement.
bool hasLanded(QWidget* window);

} // namespace ScreenPlacement
