// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// A small Windows console program of the game's rules, to prove that the Qt-free core builds and
// links there: a dealt picture board, one move, a numbered game from a fixed clock.
#include "core/NumberedBoard.h"
#include "core/OpeningArrangements.h"
#include "core/PictureBoard.h"
#include "core/RandomSource.h"

#include <cstdio>

int main()
{
    slide::PictureBoard pictures;
    slide::dealArrangement(pictures, 1);
    const bool moved = pictures.moveTile(6);

    slide::ClockSeededRandom random([] { return std::uint64_t{20261215}; });
    slide::NumberedBoard numbered;
    numbered.gameStart(random);
    std::printf("picture board: tile 6 %s; numbered board: cell (1, 1) holds %d\n", moved ? "moved" : "stayed",
                numbered.cell(1, 1));
    return 0;
}
