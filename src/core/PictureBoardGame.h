// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board's game, as every front end shows it: the deal, a press and what it did, and
// the board's view (each tile's corner and place in words, the empty slot).
#pragma once

#include "core/PictureBoard.h"
#include "core/RandomSource.h"

#include <string>
#include <vector>

namespace slide {

class PictureBoardGame {
public:
    // One tile as the board shows it: where it stands and the words of its place.
    struct TileView {
        int tile = 0;
        int slot = 0;
        Corner corner;
        std::string placeWords;
    };
    // The board as a front end shows it: the tiles in board order (row by row, as a screen reader
    // meets them), the empty slot, and the board's description, which names it.
    struct View {
        std::vector<TileView> tiles;
        int emptySlot = 0;
        std::string description;
    };
    // What a press on a tile did: whether it moved, where it stands now, and the words a screen
    // reader hears of it.
    struct Press {
        bool moved = false;
        TileView tile;
        int emptySlot = 0;
        std::string words;
    };

    // Deals one of the opening arrangements, chosen by the random source, onto a fresh board.
    int deal(RandomSource& random);
    // Deals that arrangement (0 … kArrangementCount - 1) onto a fresh board.
    void deal(int arrangement);
    Press press(int tile);

    View view() const;
    // The view of an arrangement as dealt, without a game.
    static View viewOf(int arrangement);

    const PictureBoard& board() const { return board_; }
    int arrangement() const { return arrangement_; }

private:
    TileView tileView(int tile) const;
    int emptySlot() const;

    PictureBoard board_;
    int arrangement_ = 0;
};

} // namespace slide
