// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Builds without D-Bus (Windows, macOS): there is no desktop portal to ask.
#include "ui/DesktopPortal.h"

namespace DesktopPortal {

bool openUri(const QUrl&, QObject*, std::function<void(bool)>)
{
    return false;
}

} // namespace DesktopPortal
