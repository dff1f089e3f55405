// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Opens the page through the desktop's own opener, never through a shell command line: the
// desktop's portal where it offers one, and its answer; else, on the free desktops, where Qt only
// starts xdg-open and counts that as success, the program starts it itself and reads how it
// ended; elsewhere (Windows' shell, macOS) Qt's desktop services answer.
#include "ui/WebPage.h"

#include "core/GameTexts.h"
#include "ui/DesktopPortal.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace WebPage {

namespace {

bool onFreeDesktop()
{
    const QString platform = QGuiApplication::platformName();
    return platform.startsWith(QLatin1String("xcb")) || platform.startsWith(QLatin1String("wayland"));
}

// The opener program of a desktop outside a sandbox, if there is one; inside Flatpak and Snap
// there is the portal.
QString openerProgram()
{
    if (QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP"))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

} // namespace

QUrl address()
{
    return QUrl(QString::fromStdString(slide::webPageAddress()));
}

void open(QObject* context, std::function<void()> failed)
{
    if (onFreeDesktop() && DesktopPortal::openUri(address(), context, [failed](bool opened) {
            if (!opened)
                failed();
        }))
        return;
    const QString opener = onFreeDesktop() ? openerProgram() : QString();
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(address()))
            failed();
        return;
    }
    // The opener may run as long as the browser it started, so it is not owned by the window:
    // closing the game must not end the user's browser. It deletes itself when it ends.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({address().toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const QPointer<QObject> alive(context);
    const auto ended = [process, alive, failed](bool ok) {
        process->disconnect();
        process->deleteLater();
        if (!ok && alive)
            failed();
    };
    QObject::connect(process, &QProcess::finished, process, [process, ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(false);
    });
    process->start();
}

QString failureText()
{
    return QString::fromStdString(slide::pageFailureText());
}

} // namespace WebPage
