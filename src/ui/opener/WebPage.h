// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The web page the button under the picture board opens in the user's browser.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace WebPage {

QUrl address();

// Hands the address to the desktop's browser, once, without blocking the window: the desktop
// portal where the session bus has one (its "cancelled" is no failure), else the desktop's opener
// program, xdg-open, or elsewhere (the Windows shell, say) Qt's desktop services. `failed` runs
// when the page could not be opened: when the portal says so, when the opener cannot start or
// ends unsuccessfully within ten seconds of the press (later, it is the browser it ran that
// ended), or when the platform says so. Not after `context` is gone.
void open(QObject* context, std::function<void()> failed);

// What the player is told when the page could not be opened.
QString failureText();

} // namespace WebPage
