// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The boards over the accessibility bus, for screen readers and automation: a tile is a push
// button named by its number, described by where it stands, whose press action is a click; a
// picture board is a grouping described by its empty slot. Tiles never take the keyboard focus.
#pragma once

#include "core/BoardGeometry.h"

#include <QString>

namespace TileAccessibility {

// Registers the interfaces with Qt's accessibility layer; once, before any window is made.
void install();

// "2 行目、3 列目": a place on a board.
QString placeText(slide::Place place);

// The picture board's description: where its empty slot is.
QString emptySlotText(slide::Place place);

} // namespace TileAccessibility
