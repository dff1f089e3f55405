// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Lets a key held down on a button press it once: the auto-repeated presses and releases of
// Space, Enter and keypad Enter never reach the button. (A release whose press went elsewhere,
// as of a key held when the button's box came up, needs nothing: a button that is not down
// ignores it.)
#pragma once

#include <QObject>

#include <map>

class KeyRepeatFilter : public QObject {
    Q_OBJECT
public:
    // Filters the button's key events; the filter belongs to the button.
    static void install(QObject* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyRepeatFilter(QObject* parent) : QObject(parent) {}

    // When the X server's repeat is not recognised as such, a repeat arrives as a release and a
    // press with the same timestamp; the last release of each key tells them apart.
    std::map<int, unsigned long> lastRelease_;
};
