// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Opening a web address through the desktop's portal (org.freedesktop.portal.OpenURI on the
// session bus), asynchronously, with its answer.
#pragma once

#include <QUrl>

#include <functional>

class QObject;

namespace DesktopPortal {

enum class Answer {
    Opened,
    Cancelled, // the player closed the portal's own chooser: not a failure
    Failed,
    NoPortal,  // nobody answers for the portal (none installed, no bus, no answer in time)
};

// How long the portal may take to accept the request (activating it included).
inline constexpr int kCallTimeoutMs = 10000;

// Asks the portal to open the address. Never blocks: `answered` runs once, later, from the
// event loop, and not after `context` is gone.
void openUri(const QUrl& address, QObject* context, std::function<void(Answer)> answered);

} // namespace DesktopPortal
