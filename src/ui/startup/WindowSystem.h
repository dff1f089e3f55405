// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Which window system the application object runs on: the one place that reads Qt's platform
// name. Valid once the application object exists.
#pragma once

#include <QString>

namespace WindowSystem {

// Qt's name for it: "xcb", "wayland", "windows", "offscreen", …
QString name();

bool isWayland();

// X11 or Wayland: a free desktop, whose opener is the portal or xdg-open.
bool isFreeDesktop();

} // namespace WindowSystem
