// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Held-key filtering for the button under the board.
#include "ui/input/KeyRepeatFilter.h"

#include <QKeyEvent>

namespace {

// Drops the repeated presses of a held key before the button sees them, whether they carry Qt's
// auto-repeat flag or only share a timestamp with that key's last release.
bool pressesButton(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void KeyRepeatFilter::install(QObject* button)
{
    button->installEventFilter(new KeyRepeatFilter(button));
}

bool KeyRepeatFilter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!pressesButton(key->key()))
        return false;
    if (key->isAutoRepeat())
        return true;
    if (event->type() == QEvent::KeyRelease) {
        lastRelease_[key->key()] = key->timestamp();
        return false;
    }
    const auto release = lastRelease_.find(key->key());
    // After a release at 5000, a press at 5000 is swallowed and one at 5080 goes through. A
    // timestamp of 0 tells nothing, so that press passes.
    return key->timestamp() != 0 && release != lastRelease_.end() && release->second == key->timestamp();
}
