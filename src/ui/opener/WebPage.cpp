// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Opens the page through the desktop's own opener, never through a shell command line: the
// desktop's portal where it offers one, and its answer; else, on the free desktops, where Qt only
// starts xdg-open and counts that as success, the program starts it itself and reads how it
// ended; elsewhere (Windows' shell, macOS) Qt's desktop services answer.
#include "ui/opener/WebPage.h"

#include "core/GameTexts.h"
#include "ui/opener/DesktopPortal.h"
#include "ui/startup/WindowSystem.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace WebPage {

namespace {

// The opener program of a desktop outside a sandbox, if there is one; inside Flatpak and Snap
// there is the portal.
QString openerProgram()
{
    if (QFileInfo::exists(QStringLiteral("/.flatpak-info")) || qEnvironmentVariableIsSet("SNAP"))
        return {};
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

// The opener program of a free desktop (xdg-open) may run as long as the browser it starts (its
// generic path runs $BROWSER in the foreground), so only a failure soon after the press is the
// game's: a missing browser is found within a second or two, well inside this.
constexpr qint64 kOpenerVerdictMs = 10000;

void openWithProgram(const QString& opener, const QPointer<QObject>& alive, const std::function<void()>& failed)
{
    // Not owned by the window: closing the game must not end the user's browser. It deletes
    // itself when it ends.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({address().toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer sincePress;
    sincePress.start();
    const auto ended = [process, alive, failed, sincePress](bool ok) {
        process->disconnect();
        process->deleteLater();
        if (!ok && alive && !sincePress.hasExpired(kOpenerVerdictMs))
            failed();
    };
    QObject::connect(process, &QProcess::finished, process, [ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(false);
    });
    process->start();
}

void openWithoutPortal(const QPointer<QObject>& alive, const std::function<void()>& failed)
{
    const QString opener = WindowSystem::isFreeDesktop() ? openerProgram() : QString();
    if (!opener.isEmpty())
        openWithProgram(opener, alive, failed);
    else if (!QDesktopServices::openUrl(address()))
        failed();
}

} // namespace

QUrl address()
{
    return QUrl(QString::fromStdString(slide::webPageAddress()));
}

void open(QObject* context, std::function<void()> failed)
{
    const QPointer<QObject> alive(context);
    if (!WindowSystem::isFreeDesktop()) {
        openWithoutPortal(alive, failed);
        return;
    }
    DesktopPortal::openUri(address(), context, [alive, failed](DesktopPortal::Answer answer) {
        switch (answer) {
        case DesktopPortal::Answer::Opened:
        case DesktopPortal::Answer::Cancelled:
            return;
        case DesktopPortal::Answer::Failed:
            failed();
            return;
        case DesktopPortal::Answer::NoPortal:
            openWithoutPortal(alive, failed);
            return;
        }
    });
}

QString failureText()
{
    return QString::fromStdString(slide::pageFailureText());
}

} // namespace WebPage
