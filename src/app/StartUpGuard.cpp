// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Start-up guard: Qt's platform integration reports a display it cannot open as a warning and
// then a fatal message, which aborts. The fatal message is caught here while the application
// object is being made.
#include "StartUpGuard.h"

#include "DisplayChoice.h"
#include "ui/startup/WindowSystem.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace StartUpGuard {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

QtMessageHandler qtHandler = nullptr;
std::vector<HeldMessage> held;
std::string triedDisplay;

// What Qt's platform layer says, sorted. The platform plugins speak in Qt's platform categories
// or, like Wayland's, in none; the plugin loader follows a failure with a line of noise.
bool fromPlatform(const HeldMessage& message)
{
    return message.category.rfind("qt.qpa", 0) == 0 || message.category.empty() || message.category == "default";
}

bool isFollowUpNoise(const HeldMessage& message)
{
    return message.text.contains(QStringLiteral("even though it was found"));
}

// A platform that could not be opened on the way to one that could (a dead X server before a
// working Wayland one, say): its messages, the plugin loader's own included.
bool fromPlatformPassedOver(const HeldMessage& message)
{
    return message.category.rfind("qt.qpa", 0) == 0
        && (message.text.contains(QStringLiteral("Could not load the Qt platform plugin"))
            || message.text.contains(QStringLiteral("could not connect to display")));
}

// The platform plugin's own words on what failed, without the follow-up noise.
QString failureReasons(const QString& fatalText)
{
    QStringList reasons;
    for (const HeldMessage& message : held) {
        if (!fromPlatform(message) || isFollowUpNoise(message))
            continue;
        QString reason = message.text.trimmed();
        reason.replace(QStringLiteral(" in \"\""), QString());
        if (!reasons.contains(reason))
            reasons << reason;
    }
    if (reasons.isEmpty())
        reasons << fatalText.section(QLatin1Char('\n'), 0, 0).trimmed();
    return reasons.join(QStringLiteral("; "));
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, context.category ? context.category : "", text});
        return;
    }
    const QByteArray reasons = failureReasons(text).toUtf8();
    const std::string on = triedDisplay.empty() ? std::string() : " on " + triedDisplay;
    std::fprintf(stderr,
                 "slidegame: cannot open a window%s (%s); start it in a desktop session, check DISPLAY, "
                 "WAYLAND_DISPLAY or -platform, or use a virtual display: %s\n",
                 on.c_str(), reasons.constData(), DisplayChoice::kVirtualDisplayAdvice);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void catchPlatformFailure(const std::string& tried)
{
    triedDisplay = tried;
    qtHandler = qInstallMessageHandler(holdMessage);
}

void release()
{
    qInstallMessageHandler(qtHandler);
    // One line at most for the platforms passed over.
    QStringList passedOver;
    for (const HeldMessage& message : held)
        if (fromPlatformPassedOver(message) && !isFollowUpNoise(message))
            passedOver << message.text.trimmed();
    if (!passedOver.isEmpty()) {
        std::fprintf(stderr, "slidegame: %s; using %s instead\n", passedOver.join(QStringLiteral("; ")).toUtf8().constData(),
                     WindowSystem::name().toUtf8().constData());
    }
    for (const HeldMessage& message : held) {
        if (fromPlatformPassedOver(message))
            continue;
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.empty() ? nullptr : message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

} // namespace StartUpGuard
