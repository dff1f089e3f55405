// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The OpenURI portal over the session bus, without one blocking call: the method call is
// asynchronous (the bus starts the portal if it is activatable, and says ServiceUnknown if there
// is none), with a deadline. The call returns a request handle at once; the answer comes later as
// that request's Response signal (0: opened, 1: cancelled, 2: failed). Responses are listened
// to before the call, so an early answer cannot be missed; the handle the portal returns is the
// one that counts, and only the portal that returned it is believed.
#include "ui/opener/DesktopPortal.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QPointer>
#include <QRandomGenerator>
#include <QVariantMap>

namespace DesktopPortal {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString kResponse = QStringLiteral("Response");

// One request: listens for its Response and hands the answer on, once. Every request's Response
// is listened to from before the call (an old portal answers on a handle of its own, perhaps
// before its reply has reached us); those that come before the reply are kept until it says
// which handle, from which sender, counts.
class Request : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    Request(QDBusConnection bus, std::function<void(Answer)> answered)
        : bus_(std::move(bus)), answered_(std::move(answered))
    {
        // Any sender and path: naming the portal's well-known name would make Qt look up its
        // owner with a blocking call. Sender and path are checked against the call's reply.
        bus_.connect(QString(), QString(), kRequestInterface, kResponse, this, SLOT(response(uint, QVariantMap)));
    }

    // The portal accepted the call: its unique name and the handle it returned.
    void accepted(const QString& portal, const QString& handle)
    {
        portal_ = portal;
        handle_ = handle;
        const auto early = early_.constFind(portal_ + QLatin1Char(' ') + handle_);
        if (early != early_.constEnd())
            finish(answerFor(*early));
        early_.clear();
    }

    void finish(Answer answer)
    {
        if (done_)
            return;
        done_ = true;
        bus_.disconnect(QString(), QString(), kRequestInterface, kResponse, this, SLOT(response(uint, QVariantMap)));
        answered_(answer);
        deleteLater();
    }

public slots:
    void response(uint code, const QVariantMap&)
    {
        const QString sender = message().service();
        const QString path = message().path();
        if (handle_.isEmpty())
            early_.insert(sender + QLatin1Char(' ') + path, code); // the reply is still on its way
        else if (path == handle_ && sender == portal_)
            finish(answerFor(code));
    }

private:
    static Answer answerFor(uint code)
    {
        return code == 0 ? Answer::Opened : code == 1 ? Answer::Cancelled : Answer::Failed;
    }

    QDBusConnection bus_;
    QString handle_;             // the handle the portal returned, once it has
    QString portal_;             // the unique name of the portal that accepted the call
    QHash<QString, uint> early_; // responses before the reply, by "sender path"
    std::function<void(Answer)> answered_;
    bool done_ = false;
};

} // namespace

void openUri(const QUrl& address, QObject* context, std::function<void(Answer)> answered)
{
    const QPointer<QObject> alive(context);
    auto deliver = [alive, answered](Answer answer) {
        if (alive)
            answered(answer);
    };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        QMetaObject::invokeMethod(context, [deliver] { deliver(Answer::NoPortal); }, Qt::QueuedConnection);
        return;
    }

    const QString token = QStringLiteral("slidegame%1").arg(QRandomGenerator::global()->generate());
    auto* request = new Request(bus, deliver);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.portal.OpenURI"),
                                                       QStringLiteral("OpenURI"));
    call << QString() << address.toString(QUrl::FullyEncoded)
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kCallTimeoutMs), request);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request, [request](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply(*call);
        if (reply.isError()) {
            // No portal on this bus, none that could be started, or none that answered in time:
            // the caller falls back to the desktop's opener program. A portal that refused is a failure.
            const QDBusError::ErrorType type = reply.error().type();
            const bool absent = type == QDBusError::ServiceUnknown || type == QDBusError::NoReply
                || type == QDBusError::Timeout || type == QDBusError::TimedOut || type == QDBusError::UnknownObject
                || type == QDBusError::UnknownInterface || type == QDBusError::UnknownMethod || type == QDBusError::Disconnected
                || type == QDBusError::NoServer;
            request->finish(absent ? Answer::NoPortal : Answer::Failed);
            return;
        }
        request->accepted(reply.reply().service(), reply.value().path());
    });
}

} // namespace DesktopPortal

#include "DesktopPortalDBus.moc"
