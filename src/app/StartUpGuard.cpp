// Start-up guard: Qt's platform integration reports a display it cannot open as a warning and
// then a fatal message, which aborts. The fatal message is caught here while the application
// object is being made.
#include "StartUpGuard.h"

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

// The platform plugin's own words on what failed, without the follow-up noise.
QString failureReasons(const QString& fatalText)
{
    QStringList reasons;
    for (const HeldMessage& message : held) {
        // The platform plugins speak in Qt's platform categories or, like Wayland's, in none.
        const bool fromPlatform = message.category.rfind("qt.qpa", 0) == 0 || message.category.empty()
            || message.category == "default";
        if (!fromPlatform || message.text.contains(QStringLiteral("even though it was found")))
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
    std::fprintf(stderr,
                 "slidegame: cannot open a window (%s); start it in a desktop session, check DISPLAY, "
                 "WAYLAND_DISPLAY or -platform, or use a virtual display: xvfb-run -a slidegame\n",
                 reasons.constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void catchPlatformFailure()
{
    qtHandler = qInstallMessageHandler(holdMessage);
}

void release()
{
    qInstallMessageHandler(qtHandler);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.empty() ? nullptr : message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

} // namespace StartUpGuard
