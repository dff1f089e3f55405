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
    bool tileVisible(int tile) const { return tile != numbered::kTileCount || tile16Visible_; }
    int lastClickedTile() const { return num; }
    int stepDirection() const { return space; }
    bool timerEnabled() const { return timerEnabled_; }
    int timerTag() const { return timerTag_; }

private:
    void completePendingStep();
    bool moveInGrid(int tile);

    std::array<std::array<int, kGridSize>, kGridSize> po{}; // po[x][y]
    int num = 0;
    int space = 0;
    std::array<Corner, numbered::kTileCount> tiles_{};
    bool tile16Visible_ = true;
    bool timerEnabled_ = true;
    int timerTag_ = 0;
};

} // namespace slide
