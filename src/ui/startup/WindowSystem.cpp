// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The window system, from Qt's platform name.
#include "ui/startup/WindowSystem.h"

#include <QGuiApplication>

namespace WindowSystem {

QString name()
{
    return QGuiApplication::platformName();
}

bool isWayland()
{
    return name().startsWith(QLatin1String("wayland"));
}

bool isFreeDesktop()
{
    return name().startsWith(QLatin1String("xcb")) || isWayland();
}

} // namespace WindowSystem
