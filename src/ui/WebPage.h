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

// Hands the address to the desktop's browser, once, without blocking the window. `failed` runs
// when the page could not be opened: at once when no opener could be started or the platform
// (the Windows shell, say) says so, or later, when the opener program of a free desktop
// (xdg-open) ends with a failure, as it does when it finds no browser. Not after `context` is gone.
void open(QObject* context, std::function<void()> failed);

// What the player is told when the page could not be opened.
QString failureText();

} // namespace WebPage
