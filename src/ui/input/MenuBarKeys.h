// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// F10 puts the keyboard into a window's menu bar, as a lone Alt does, and takes it out again;
// a mouse press elsewhere in the window takes it out too.
#pragma once

class QMenuBar;

namespace MenuBarKeys {

// Adds F10 to the menu bar's window, and ends the menu bar's keyboard mode on a mouse press
// anywhere in the window but the menu bar, giving the focus back to where it was.
void install(QMenuBar* menuBar);

} // namespace MenuBarKeys
