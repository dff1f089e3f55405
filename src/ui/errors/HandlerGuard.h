// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The guard every event handler runs in: an error that escapes a handler is shown in the error
// box and the program goes on; no exception ever reaches Qt's event loop.
#pragma once

#include <QObject>

#include <functional>
#include <utility>

class QWidget;

void runHandler(QWidget* owner, const std::function<void()>& handler);

// Wires a control's signal to one of the owner's handlers, run in the guard above.
template <typename Sender, typename Signal>
void connectHandler(Sender* sender, Signal signal, QWidget* owner, std::function<void()> handler)
{
    QObject::connect(sender, signal, owner, [owner, handler = std::move(handler)] { runHandler(owner, handler); });
}
