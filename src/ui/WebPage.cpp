// Opens the page through the desktop services, never through a shell command line.
#include "ui/WebPage.h"

#include <QDesktopServices>

namespace WebPage {

QUrl address()
{
    return QUrl(QStringLiteral("http://" SLIDEGAME_WEB_HOST "/town/"));
}

void open()
{
    QDesktopServices::openUrl(address());
}

} // namespace WebPage
