// Opens the page through the desktop services, never through a shell command line.
#include "ui/WebPage.h"

#include <QDesktopServices>

namespace WebPage {

QUrl address()
{
    return QUrl(QStringLiteral("http://" SLIDEGAME_WEB_HOST "/town/"));
}

bool open()
{
    return QDesktopServices::openUrl(address());
}

QString failureText()
{
    return QStringLiteral("Web ページ %1 を開けませんでした。").arg(address().toString());
}

} // namespace WebPage
