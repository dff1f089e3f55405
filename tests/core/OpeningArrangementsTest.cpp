// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The three opening arrangements, the random choice among them and their solvability.
#include "core/OpeningArrangements.h"

#include "core/ScriptedRandom.h"

#include <gtest/gtest.h>

using slide::PictureBoard;

namespace {

// The tile dealt to each slot in reading order; 0 is the blank.
constexpr std::array<std::array<int, 16>, 3> kSlotTables{{
    {14, 4, 12, 2, 11, 3, 15, 6, 9, 13, 5, 8, 10, 7, 1, 0},
    {13, 5, 7, 3, 11, 2, 10, 1, 9, 14, 4, 6, 15, 12, 8, 0},
    {10, 4, 12, 1, 11, 7, 5, 6, 9, 13, 15, 3, 14, 8, 2, 0},
}};

PictureBoard dealt(int lselect)
{
    PictureBoard board;
    slide::dealArrangement(board, lselect);
    return board;
}

TEST(OpeningArrangements, EachDealMatchesItsSlotTable)
{
    for (int lselect = 0; lselect < 3; ++lselect) {
        ScriptedRandom random({lselect});
        ASSERT_EQ(slide::chooseArrangement(random), lselect);
        EXPECT_EQ(random.randomizeCount, 1);
        const PictureBoard board = dealt(lselect);
        for (int slot = 1; slot <= 16; ++slot)
            EXPECT_EQ(board.tileInSlot(slot), kSlotTables[lselect][slot - 1]) << "arrangement " << lselect << " slot " << slot;
    }
}

TEST(OpeningArrangements, OnlyTheTilesInSlots12And15CanMoveFirst)
{
    for (int lselect = 0; lselect < 3; ++lselect) {
        const PictureBoard board = dealt(lselect);
        for (int tile = 1; tile <= 15; ++tile) {
            PictureBoard trial = board;
            const bool nextToBlank = board.position(tile) == slide::picture::slotCorner(12)
                || board.position(tile) == slide::picture::slotCorner(15);
            EXPECT_EQ(trial.moveTile(tile), nextToBlank) << "arrangement " << lselect << " tile " << tile;
        }
    }
}

// With the blank in its home slot, a layout is solvable exactly when the tiles form an even
// permutation: the parity is read from the board the program deals.
TEST(OpeningArrangements, ArrangementZeroIsOddTheOthersEven)
{
    const std::array<bool, 3> expectEven{false, true, true};
    for (int lselect = 0; lselect < 3; ++lselect) {
        const PictureBoard board = dealt(lselect);
        ASSERT_EQ(board.tileInSlot(16), 0);
        int inversions = 0;
        for (int i = 1; i <= 15; ++i)
            for (int j = i + 1; j <= 15; ++j)
                inversions += board.tileInSlot(i) > board.tileInSlot(j);
        EXPECT_EQ(inversions % 2 == 0, expectEven[lselect]) << "arrangement " << lselect;
    }
}

TEST(OpeningArrangements, ClockSeedsChooseEachAboutAThirdOfTheTime)
{
    std::uint64_t tick = 1'700'000'000'000'000'000ULL;
    slide::ClockSeededRandom random([&tick] { return tick += 1'000'003; });
    std::array<int, 3> counts{};
    const int starts = 3000;
    for (int i = 0; i < starts; ++i)
        ++counts.at(slide::chooseArrangement(random));
    for (int count : counts) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

} // namespace
