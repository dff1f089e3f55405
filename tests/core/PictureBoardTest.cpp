// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board's move rule: directions, board edges, blocked tiles.
#include "core/PictureBoard.h"

#include <gtest/gtest.h>

using slide::Corner;
using slide::PictureBoard;
using slide::picture::slotCorner;

namespace {

// slots[s - 1] is the tile in slot s, 0 for the blank.
PictureBoard boardFromSlots(const std::array<int, 16>& slots)
{
    PictureBoard board;
    for (int s = 1; s <= 16; ++s) {
        // The blank is never placed: it is whichever slot no tile takes. The array must hold each
        // of 1 to 15 once, since a tile left out keeps the position a new board gave it.
        if (slots[s - 1] != 0)
            board.setPosition(slots[s - 1], slotCorner(s));
    }
    return board;
}

// The blank is in slot 16, so only tiles 12 (above it) and 15 (left of it) can move.
constexpr std::array<int, 16> kHome{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0};

struct MoveCase {
    const char* name;
    std::array<int, 16> slots;
    int tile;
    int expectedSlot; // 0: the tile stays
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class MoveRule : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveRule, SlidesIntoTheBlankOrStays)
{
    const MoveCase& c = GetParam();
    PictureBoard board = boardFromSlots(c.slots);
    // Copied before the move, so that tiles which should stay are compared with where they really
    // stood.
    const PictureBoard before = board;
    const bool moved = board.moveTile(c.tile);

    EXPECT_EQ(moved, c.expectedSlot != 0);
    for (int tile = 1; tile <= 15; ++tile) {
        // In case "Up" tile 1 must go from slot 5 to slot 1 and the other fourteen stay put. With
        // expectedSlot 0 all fifteen must stay, and slotCorner is not asked for slot 0.
        const Corner expected = tile == c.tile && c.expectedSlot != 0 ? slotCorner(c.expectedSlot) : before.position(tile);
        EXPECT_EQ(board.position(tile), expected) << "tile " << tile;
    }
}

// The last argument turns each case's name into its test's name, so names must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveRule,
    testing::Values(
        MoveCase{"Up", {0, 2, 3, 4, 1, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 5}, 1, 1},
        MoveCase{"Down", kHome, 12, 16},
        MoveCase{"Left", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 15}, 15, 15},
        MoveCase{"Right", kHome, 15, 16},
        // Only the bounds stop these: the trial positions off the board hold no tile.
        MoveCase{"TopLeftFailsUpAndLeft", kHome, 1, 0},
        MoveCase{"TopRightFailsUpAndRight", kHome, 4, 0},
        MoveCase{"BottomLeftFailsDownAndLeft", kHome, 13, 0},
        MoveCase{"RightColumnFailsRightWithBlankFarAway", {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 1}, 1, 0},
        MoveCase{"NotNextToTheBlank", kHome, 6, 0},
        MoveCase{"DiagonalToTheBlank", kHome, 11, 0}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

TEST(MoveRule, TwoClicksMoveATileIntoTheBlankAndBack)
{
    PictureBoard board;
    ASSERT_TRUE(board.moveTile(12));
    EXPECT_EQ(board.position(12), slotCorner(16));
    EXPECT_EQ(board.tileInSlot(12), 0);
    // The first move left the blank in slot 12, directly above the tile, so the same call now
    // takes it back up.
    ASSERT_TRUE(board.moveTile(12));
    EXPECT_EQ(board.position(12), slotCorner(12));
    EXPECT_EQ(board.tileInSlot(16), 0);
}

TEST(MoveRule, SlotCornersFollowThePitch)
{
    EXPECT_EQ(slotCorner(1), (Corner{4, 3}));
    // Slot 8 is column 3, row 1 counted from 0: 4 + 3 * 100 = 304 and 3 + 1 * 100 = 103.
    EXPECT_EQ(slotCorner(8), (Corner{304, 103}));
    EXPECT_EQ(slotCorner(16), (Corner{304, 303}));
}

} // namespace
