// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// A window of fixed size that a Wayland compositor may still maximise.
#pragma once

class QWidget;

namespace FixedFrame {

// Fixes the window at the size its layout asks for. Elsewhere equal minimum and maximum size
// hints do that. A Wayland compositor must be obeyed when it maximises a window, though, and Qt
// never makes a window larger than its maximum size, so there the window gets only a minimum
// size, takes the compositor's size when maximised or full-screen (its contents keep their size
// and place at the top left), and returns to its own size in any other state. On every platform
// a resize granted from outside is undone.
void keep(QWidget* window);

} // namespace FixedFrame
