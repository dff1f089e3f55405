// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Without xcb there is no X11 window manager to read.
#include "ui/frame/X11WindowManager.h"

namespace X11WindowManager {

bool isAvailable() { return false; }

Report reportOf(const QByteArray&, void*, WId) { return {}; }

void askNormal(WId) {}

} // namespace X11WindowManager
