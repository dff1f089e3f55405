// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The numbered board's rules. A click changes the grid at once and records one pending step;
// the next tick moves the tile's control. A pending step is completed before the next click or
// game start is handled, so whenever no step is pending the controls stand where the grid says.
#include "core/NumberedBoard.h"

#include <utility>

namespace slide {

namespace {

struct Neighbour {
    int dx;
    int dy;
    int code;
};

// Tested in this order: above, right, below, left.
constexpr std::array<Neighbour, 4> kNeighbours{{
    {0, -1, NumberedBoard::kUp},
    {1, 0, NumberedBoard::kRight},
    {0, 1, NumberedBoard::kDown},
    {-1, 0, NumberedBoard::kLeft},
}};

} // namespace

NumberedBoard::NumberedBoard()
{
    for (int i = 1; i <= numbered::kTileControlCount; ++i)
        tiles_[i - 1] = numbered::homeCorner(i);
}

void NumberedBoard::gameStart(RandomSource& random)
{
    completePendingStep();
    for (auto& column : po)
        column.fill(-1);
    for (int i = 1; i <= numbered::kTileControlCount; ++i)
        po[(i - 1) % kColumns + 1][(i - 1) / kColumns + 1] = i;
    po[kColumns][kRows] = 0; // tile 16's cell, bottom right, becomes the blank
    tile16Visible_ = false;

    random.randomize();
    for (int y = 1; y <= kRows; ++y) {
        for (int x = 1; x <= kColumns; ++x) {
            int a = 0;
            int b = 0;
            do {
                a = random.random(kColumns) + 1;
                b = random.random(kRows) + 1;
            } while (po[x][y] == po[a][b] || po[a][b] == po[kColumns][kRows]);
            std::swap(po[x][y], po[a][b]);
        }
    }

    for (int y = 1; y <= kRows; ++y) {
        for (int x = 1; x <= kColumns; ++x) {
            if (po[x][y] != 0)
                tiles_[po[x][y] - 1] = numbered::cellCorner(x, y);
        }
    }
}

void NumberedBoard::click(int tile)
{
    if (tile < 1 || tile > numbered::kNumberedTileCount)
        return;
    completePendingStep();
    num = tile;
    if (moveInGrid(tile))
        timerEnabled_ = true;
}

bool NumberedBoard::moveInGrid(int tile)
{
    for (int y = 1; y <= kRows; ++y) {
        for (int x = 1; x <= kColumns; ++x) {
            if (po[x][y] != tile)
                continue;
            for (const Neighbour& n : kNeighbours) {
                int& target = po[x + n.dx][y + n.dy];
                if (target == 0) {
                    target = tile;
                    po[x][y] = 0;
                    space = n.code;
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

void NumberedBoard::tick()
{
    if (num >= 1 && num <= numbered::kNumberedTileCount) {
        Corner& control = tiles_[num - 1];
        switch (space) {
        case kUp: control.top -= kPitch; break;
        case kRight: control.left += kPitch; break;
        case kDown: control.top += kPitch; break;
        case kLeft: control.left -= kPitch; break;
        default: break;
        }
    }
    // The tag counts the ticks of the current step; a step is a single jump of one cell, so it
    // ends with its first tick.
    ++timerTag_;
    if (timerTag_ >= kTicksPerStep) {
        timerTag_ = 0;
        timerEnabled_ = false;
    }
}

void NumberedBoard::completePendingStep()
{
    if (timerEnabled_)
        tick();
}

} // namespace slide
