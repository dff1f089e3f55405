// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board's game as the front ends show it: the board's view in board order, and what
// a press did, in words.
#include "core/PictureBoardGame.h"

#include "core/BoardGeometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using slide::PictureBoardGame;
namespace picture = slide::picture;

std::vector<int> tilesInBoardOrder(const PictureBoardGame::View& view)
{
    std::vector<int> tiles;
    for (const auto& shown : view.tiles)
        tiles.push_back(shown.tile);
    return tiles;
}

TEST(PictureBoardGame, ViewOfEachDealInBoardOrderWithItsPlacesAndEmptySlot)
{
    const std::vector<std::vector<int>> dealt = {
        {14, 4, 12, 2, 11, 3, 15, 6, 9, 13, 5, 8, 10, 7, 1},
        {13, 5, 7, 3, 11, 2, 10, 1, 9, 14, 4, 6, 15, 12, 8},
        {10, 4, 12, 1, 11, 7, 5, 6, 9, 13, 15, 3, 14, 8, 2},
    };
    for (int arrangement = 0; arrangement < 3; ++arrangement) {
        const PictureBoardGame::View view = PictureBoardGame::viewOf(arrangement);
        EXPECT_EQ(tilesInBoardOrder(view), dealt[arrangement]) << arrangement;
        EXPECT_EQ(view.emptySlot, 16) << arrangement;
        EXPECT_EQ(view.description, "空きマス: 4 行目、4 列目") << arrangement;
        for (std::size_t i = 0; i < view.tiles.size(); ++i) {
            const int slot = static_cast<int>(i) + 1;
            EXPECT_EQ(view.tiles[i].slot, slot);
            EXPECT_EQ(view.tiles[i].corner.left, picture::slotCorner(slot).left);
            EXPECT_EQ(view.tiles[i].corner.top, picture::slotCorner(slot).top);
        }
    }
    EXPECT_EQ(PictureBoardGame::viewOf(0).tiles[5].placeWords, "2 行目、2 列目");
}

TEST(PictureBoardGame, APressSaysWhatItDidAndTheViewFollows)
{
    PictureBoardGame game;
    game.deal(0); // … 10 7 1 and the blank on the last row
    const PictureBoardGame::Press slid = game.press(1);
    EXPECT_TRUE(slid.moved);
    EXPECT_EQ(slid.tile.slot, 16);
    EXPECT_EQ(slid.emptySlot, 15);
    EXPECT_EQ(slid.words, "1: 4 行目、4 列目。空きマス: 4 行目、3 列目");
    const PictureBoardGame::View view = game.view();
    EXPECT_EQ(view.emptySlot, 15);
    EXPECT_EQ(view.description, "空きマス: 4 行目、3 列目");
    EXPECT_EQ(view.tiles.back().tile, 1);

    const PictureBoardGame::Press stuck = game.press(14); // the top-left corner, far from the blank
    EXPECT_FALSE(stuck.moved);
    EXPECT_EQ(stuck.tile.slot, 1);
    EXPECT_EQ(stuck.words, "14: 動かせません。空きマス: 4 行目、3 列目");
    // A new deal is a fresh board.
    game.deal(2);
    EXPECT_EQ(tilesInBoardOrder(game.view()), tilesInBoardOrder(PictureBoardGame::viewOf(2)));
    EXPECT_EQ(game.arrangement(), 2);
}

} // namespace
