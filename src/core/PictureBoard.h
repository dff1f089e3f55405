// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board's fifteen tile positions and the rule that slides a clicked tile.
#pragma once

#include "core/BoardGeometry.h"

#include <array>

namespace slide {

class PictureBoard {
public:
    using Positions = std::array<Corner, picture::kTileCount>;

    // Every tile in its home slot, the blank in slot 16.
    PictureBoard();

    // Tiles are numbered 1 … 15.
    Corner position(int tile) const;
    void setPosition(int tile, Corner corner);
    const Positions& positions() const { return tiles_; }

    // Slides the tile into a neighbouring empty slot, trying up, down, left, right.
    // Returns whether it moved.
    bool moveTile(int tile);

    // The tile whose corner is the slot's, or 0 when the slot is empty.
    int tileInSlot(int slot) const;

private:
    Positions tiles_; // Left and Top of Image1 … Image15
};

} // namespace slide
