// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The program's visual styles, found by name without regard to case.
#pragma once

#include <QString>
#include <QStringList>

namespace StyleManager {

QStringList styleNames();

// Applies the named style to the whole program. When there is none of that name it returns
// false and, if asked, first shows the error box that says so.
bool trySetStyle(const QString& name, bool showErrorBox);

// The applied style's name, or empty for the default look.
QString activeStyleName();

} // namespace StyleManager
