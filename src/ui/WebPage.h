// The web page the button under the picture board opens in the user's browser.
#pragma once

#include <QString>
#include <QUrl>

namespace WebPage {

QUrl address();

// Hands the address to the desktop's browser, once. False when no opener could be started.
bool open();

// What the player is told when the page could not be opened.
QString failureText();

} // namespace WebPage
