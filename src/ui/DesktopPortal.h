// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Whether the desktop offers its portal for opening web addresses (org.freedesktop.portal.OpenURI
// on the session bus), and opening one through it with its answer.
#pragma once

#include <QUrl>

#include <functional>

class QObject;

namespace DesktopPortal {

// Asks the portal to open the address and returns true, or returns false at once when there is
// no portal to ask. `answered` gets whether the portal opened it; not after `context` is gone.
bool openUri(const QUrl& address, QObject* context, std::function<void(bool opened)> answered);

} // namespace DesktopPortal
