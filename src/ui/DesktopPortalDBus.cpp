// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The OpenURI portal over the session bus. The call returns a request object at once; the
// answer comes later as that request's Response signal (0: opened, 1: cancelled, 2: failed).
// The request's path is known beforehand from the handle token, so the signal is listened for
// before the call is made and cannot be missed.
#include "ui/DesktopPortal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusObjectPath>
#include <QPointer>
#include <QRandomGenerator>
#include <QVariantMap>

namespace DesktopPortal {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");

bool portalOffered(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    QDBusConnectionInterface* names = bus.interface();
    if (names->isServiceRegistered(kService))
        return true;
    const QDBusReply<QStringList> activatable = names->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(kService);
}

// Listens for one Response of a request and hands it on.
class Request : public QObject {
    Q_OBJECT
public:
    Request(std::function<void(bool)> answered) : answered_(std::move(answered)) {}

public slots:
    void response(uint code, const QVariantMap&)
    {
        finish(code == 0);
    }

public:
    void finish(bool opened)
    {
        if (done_)
            return;
        done_ = true;
        answered_(opened);
        deleteLater();
    }

private:
    std::function<void(bool)> answered_;
    bool done_ = false;
};

} // namespace

bool openUri(const QUrl& address, QObject* context, std::function<void(bool)> answered)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!portalOffered(bus))
        return false;

    const QString token = QStringLiteral("slidegame%1").arg(QRandomGenerator::global()->generate());
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString requestPath = kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;

    const QPointer<QObject> alive(context);
    auto* request = new Request([alive, answered](bool opened) {
        if (alive)
            answered(opened);
    });
    bus.connect(kService, requestPath, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                request, SLOT(response(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, QStringLiteral("org.freedesktop.portal.OpenURI"),
                                                       QStringLiteral("OpenURI"));
    call << QString() << address.toString(QUrl::FullyEncoded)
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request, [request](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        if (QDBusPendingReply<QDBusObjectPath>(*call).isError())
            request->finish(false);
    });
    return true;
}

} // namespace DesktopPortal

#include "DesktopPortalDBus.moc"
