// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The numbered board: the cell grid, the random deal, the click that moves a tile in the grid
// and the timer step that then moves its control.
#pragma once

#include "core/BoardGeometry.h"
#include "core/RandomSource.h"

#include <array>

namespace slide {

class NumberedBoard {
public:
    static constexpr int kGridSize = 6;
    // Direction codes of a step.
    static constexpr int kUp = 1;
    static constexpr int kRight = 2;
    static constexpr int kDown = 3;
    static constexpr int kLeft = 4;
    static constexpr int kTicksPerStep = 1;

    // Tiles 1 … 16 in reading order, the grid all zeros, the timer enabled with no step recorded.
    NumberedBoard();

    // "Game start": home layout, tile 16 becomes the blank, random deal, tiles placed.
    void gameStart(RandomSource& random);
    // A click on tile 1 … 16.
    void click(int tile);
    // One tick of the step timer; call only while the timer is enabled.
    void tick();

    int cell(int x, int y) const { return po[x][y]; }
    Corner tilePosition(int tile) const { return tiles_.at(tile - 1); }
    bool tileVisible(int tile) const { return tile != numbered::kWordTile || tile16Visible_; }
    int lastClickedTile() const { return num; }
    int stepDirection() const { return space; }
    bool timerEnabled() const { return timerEnabled_; }
    int timerTag() const { return timerTag_; }

private:
    void completePendingStep();
    bool moveInGrid(int tile);

    std::array<std::array<int, kGridSize>, kGridSize> po{}; // the cell grid po[x][y]: tile, 0 blank, -1 border
    int num = 0;    // the tile of the last click, which the pending step moves
    int space = 0;  // the pending step's direction code, kUp … kLeft; 0 before the first move
    std::array<Corner, numbered::kTileControlCount> tiles_{}; // where each tile's control stands
    bool tile16Visible_ = true; // tile 16 shows "MIRVAK" until the first game start
    bool timerEnabled_ = true;  // a step is pending; the window's timer mirrors this
    int timerTag_ = 0;          // ticks of the current step
};

} // namespace slide
