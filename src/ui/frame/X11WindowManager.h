// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// What an X11 window manager says of a window: its frame events and the state it has given it.
#pragma once

#include "ui/frame/FrameRules.h"

#include <QByteArray>
#include <QWindow>

#include <optional>

namespace X11WindowManager {

// Running on X11, where the window manager's own word is read (elsewhere Qt's reports serve).
bool isAvailable();

struct Report {
    bool reframed = false;         // put into a frame, or taken out of one (ReparentNotify)
    bool propertyChanged = false;  // a property of the window changed: its frame extents, perhaps
    std::optional<FrameRules::State> state; // _NET_WM_STATE changed: the state it says now
};

// The report a native event of Qt's carries about that window, if any.
Report reportOf(const QByteArray& eventType, void* message, WId window);

// Asks the window manager to take the window out of its maximised and full-screen states, as
// the EWMH has a client ask. Qt asks only when its own idea of the state is enlarged, and that
// idea may be behind the window manager's.
void askNormal(WId window);

} // namespace X11WindowManager
