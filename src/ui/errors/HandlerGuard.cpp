// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The handler guard.
#include "ui/errors/HandlerGuard.h"

#include "ui/errors/ErrorBox.h"

#include <QString>

#include <exception>

void runHandler(QWidget* owner, const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        // The box is modal, so this returns only once the player has dismissed it.
        showErrorBox(owner, QString::fromUtf8(error.what()));
    } catch (...) {
        // Catches thrown values not derived from std::exception, which offer no what() to show.
        showErrorBox(owner, QStringLiteral("Unknown error"));
    }
}
