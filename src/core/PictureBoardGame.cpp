// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board's game and the view of it that the front ends show.
#include "core/PictureBoardGame.h"

#include "core/GameTexts.h"
#include "core/OpeningArrangements.h"

namespace slide {

// Keeps one board and the number of the arrangement dealt onto it, and turns the board's state
// into slots and words. Both deals end in the overload taking a number, which starts from a new
// board, so no earlier move carries over. Views are worked out from the board when asked for, so a
// press leaves nothing to refresh.
int PictureBoardGame::deal(RandomSource& random)
{
    deal(chooseArrangement(random));
    return arrangement_;
}

void PictureBoardGame::deal(int arrangement)
{
    board_ = PictureBoard();
    arrangement_ = arrangement;
    dealArrangement(board_, arrangement);
}

PictureBoardGame::Press PictureBoardGame::press(int tile)
{
    Press press;
    // The move comes first because the tile's view and the empty slot below are read from the
    // board afterwards: they describe the result, moved or not.
    press.moved = board_.moveTile(tile);
    press.tile = tileView(tile);
    press.emptySlot = emptySlot();
    const Place empty = picture::slotPlace(press.emptySlot);
    press.words = press.moved ? movedText(tile, picture::slotPlace(press.tile.slot), empty) : notMovedText(tile, empty);
    return press;
}

PictureBoardGame::TileView PictureBoardGame::tileView(int tile) const
{
    TileView view;
    view.tile = tile;
    view.corner = board_.position(tile);
    view.slot = picture::slotOf(view.corner);
    view.placeWords = placeText(picture::slotPlace(view.slot));
    return view;
}

int PictureBoardGame::emptySlot() const
{
    // Slots count from 1, and tile 0 marks the empty one.
    for (int slot = 1; slot <= picture::kSlotCount; ++slot)
        if (board_.tileInSlot(slot) == 0)
            return slot;
    return picture::kSlotCount;
}

PictureBoardGame::View PictureBoardGame::view() const
{
    View view;
    // Going by slot number sets the order of the tiles; the empty slot's 0 fails the condition and
    // adds none.
    for (int slot = 1; slot <= picture::kSlotCount; ++slot)
        if (const int tile = board_.tileInSlot(slot))
            view.tiles.push_back(tileView(tile));
    view.emptySlot = emptySlot();
    view.description = emptySlotText(picture::slotPlace(view.emptySlot));
    return view;
}

PictureBoardGame::View PictureBoardGame::viewOf(int arrangement)
{
    PictureBoardGame game;
    game.deal(arrangement);
    return game.view();
}

} // namespace slide
