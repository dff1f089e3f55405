// The web page the button under the picture board opens in the user's browser.
#pragma once

#include <QUrl>

namespace WebPage {

QUrl address();

// Hands the address to the desktop's browser; the result is not looked at.
void open();

} // namespace WebPage
