// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The program-wide error box.
#pragma once

#include <QString>

class QWidget;

void showErrorBox(QWidget* parent, const QString& text);
