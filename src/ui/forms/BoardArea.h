// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The area of the picture board that holds the tiles; a grouping for assistive technology,
// described by its empty slot.
#pragma once

#include <QWidget>

class BoardArea : public QWidget {
    Q_OBJECT
public:
    explicit BoardArea(QWidget* parent) : QWidget(parent) {}
};
