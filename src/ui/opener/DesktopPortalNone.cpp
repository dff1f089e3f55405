// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Builds without D-Bus (Windows, macOS): there is no desktop portal to ask.
#include "ui/opener/DesktopPortal.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace DesktopPortal {

void openUri(const QUrl&, QObject* context, std::function<void(Answer)> answered)
{
    QMetaObject::invokeMethod(context, [answered] { answered(Answer::NoPortal); }, Qt::QueuedConnection);
}

} // namespace DesktopPortal
