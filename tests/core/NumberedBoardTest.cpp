// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The numbered board: the deal, the click that changes the grid and the tick that moves the control.
#include "core/NumberedBoard.h"

#include "core/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using slide::Corner;
using slide::NumberedBoard;
using slide::numbered::cellCorner;

namespace {

std::uint64_t fakeClock = 0;

slide::ClockSeededRandom clockRandom(std::uint64_t seed)
{
    fakeClock = seed;
    return slide::ClockSeededRandom([] { return fakeClock; });
}

struct Cell {
    int x;
    int y;
};

Cell cellOf(const NumberedBoard& board, int value)
{
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x)
            if (board.cell(x, y) == value)
                return {x, y};
    return {0, 0};
}

// Fails unless the board cells hold 0 … 15 once each and the border holds -1.
void expectPermutation(const NumberedBoard& board)
{
    std::vector<int> values;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            if (x == 0 || y == 0 || x == 5 || y == 5) {
                EXPECT_EQ(board.cell(x, y), -1) << x << "," << y;
            } else {
                values.push_back(board.cell(x, y));
            }
        }
    }
    std::sort(values.begin(), values.end());
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(values[v], v);
}

// Every control stands at the cell the grid gives its tile.
void expectControlsFollowGrid(const NumberedBoard& board)
{
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x)
            if (board.cell(x, y) > 0) {
                EXPECT_EQ(board.tilePosition(board.cell(x, y)), cellCorner(x, y)) << "tile " << board.cell(x, y);
            }
}

// The standard test for a 4 x 4 board, solved as 1 … 15 with the blank last: solvable exactly when
// the inversions among the tiles plus the blank's row counted from the bottom (1-based) is odd.
bool solvableByInversions(const NumberedBoard& board)
{
    std::vector<int> tiles;
    int blankRowFromBottom = 0;
    for (int y = 1; y <= 4; ++y) {
        for (int x = 1; x <= 4; ++x) {
            if (board.cell(x, y) == 0)
                blankRowFromBottom = 5 - y;
            else
                tiles.push_back(board.cell(x, y));
        }
    }
    int inversions = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            inversions += tiles[i] > tiles[j];
    return (inversions + blankRowFromBottom) % 2 == 1;
}

TEST(NumberedBoard, BeforeTheFirstGameStartNoClickMovesAnything)
{
    NumberedBoard board;
    EXPECT_TRUE(board.timerEnabled());
    EXPECT_EQ(board.stepDirection(), 0);
    for (int tile = 1; tile <= 16; ++tile) {
        board.click(tile);
        EXPECT_EQ(board.tilePosition(tile), slide::numbered::homeCorner(tile));
    }
    EXPECT_EQ(board.lastClickedTile(), 15); // tile 16 is not a numbered tile
    board.tick();
    EXPECT_FALSE(board.timerEnabled());
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(board.cell(x, y), 0);
    for (int tile = 1; tile <= 16; ++tile)
        EXPECT_EQ(board.tilePosition(tile), slide::numbered::homeCorner(tile));
    EXPECT_TRUE(board.tileVisible(16));
}

// Redraws of the visited and the bottom-right cell, the column drawn before the row, the swaps.
TEST(NumberedBoard, DealFollowsTheDrawsAsWorkedByHand)
{
    ScriptedRandom random = handWorkedDeal();
    NumberedBoard board;
    board.gameStart(random);

    EXPECT_TRUE(random.exhausted());
    EXPECT_EQ(random.randomizeCount, 1);
    const std::array<int, 16> expected{0, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(board.cell(i % 4 + 1, i / 4 + 1), expected[i]) << "cell " << i + 1;
    expectPermutation(board);
    expectControlsFollowGrid(board);
    EXPECT_FALSE(board.tileVisible(16));
}

TEST(NumberedBoard, DealsOverManySeedsArePermutationsWithTheBlankAnywhereButBottomRight)
{
    std::map<int, int> blankCells;
    int solvable = 0;
    const int deals = 3000;
    for (int seed = 0; seed < deals; ++seed) {
        SCOPED_TRACE(seed);
        auto random = clockRandom(static_cast<std::uint64_t>(seed) * 7919);
        NumberedBoard board;
        board.gameStart(random);
        expectPermutation(board);
        expectControlsFollowGrid(board);
        EXPECT_FALSE(board.tileVisible(16));
        const Cell blank = cellOf(board, 0);
        ASSERT_FALSE(blank.x == 4 && blank.y == 4);
        ++blankCells[(blank.y - 1) * 4 + blank.x];
        // An even permutation of the sixteen cells: solvable exactly when the blank is an even
        // number of steps from the bottom-right cell.
        const bool evenDistance = ((4 - blank.x) + (4 - blank.y)) % 2 == 0;
        EXPECT_EQ(solvableByInversions(board), evenDistance);
        solvable += evenDistance;
    }
    EXPECT_EQ(blankCells.size(), 15u);
    for (const auto& [cell, count] : blankCells) {
        EXPECT_GT(count, deals / 15 / 2) << "cell " << cell;
        EXPECT_LT(count, deals / 15 * 2) << "cell " << cell;
    }
    EXPECT_GT(solvable, deals / 3);
    EXPECT_LT(solvable, deals * 2 / 3);
}

class DealtBoard : public testing::Test {
protected:
    void SetUp() override
    {
        auto random = clockRandom(12345);
        board.gameStart(random);
        // A game start completes the step pending from start-up, so no tick is due.
        ASSERT_FALSE(board.timerEnabled());
    }

    // A tile next to the blank and the direction code that moves it there.
    std::pair<int, int> movableTile() const
    {
        const Cell blank = cellOf(board, 0);
        const std::array<std::array<int, 3>, 4> fromBlank{{{0, 1, NumberedBoard::kUp},
                                                           {-1, 0, NumberedBoard::kRight},
                                                           {0, -1, NumberedBoard::kDown},
                                                           {1, 0, NumberedBoard::kLeft}}};
        for (const auto& [dx, dy, code] : fromBlank) {
            const int value = board.cell(blank.x + dx, blank.y + dy);
            if (value > 0)
                return {value, code};
        }
        return {0, 0};
    }

    NumberedBoard board;
};

TEST_F(DealtBoard, AClickChangesTheGridAtOnceAndTheControlAtTheTick)
{
    const auto [tile, code] = movableTile();
    ASSERT_NE(tile, 0);
    const Cell from = cellOf(board, tile);
    const Cell blank = cellOf(board, 0);

    board.click(tile);
    EXPECT_EQ(board.cell(blank.x, blank.y), tile);
    EXPECT_EQ(board.cell(from.x, from.y), 0);
    EXPECT_EQ(board.stepDirection(), code);
    EXPECT_TRUE(board.timerEnabled());
    EXPECT_EQ(board.tilePosition(tile), cellCorner(from.x, from.y));

    board.tick();
    EXPECT_EQ(board.tilePosition(tile), cellCorner(blank.x, blank.y));
    EXPECT_FALSE(board.timerEnabled());
    EXPECT_EQ(board.timerTag(), 0);
    EXPECT_EQ(board.stepDirection(), code); // not cleared after the step
}

TEST_F(DealtBoard, AClickOnATileThatCannotMoveOrOnTile16ChangesNothing)
{
    const Cell blank = cellOf(board, 0);
    for (int tile = 1; tile <= 16; ++tile) {
        const Cell at = cellOf(board, tile);
        if (tile < 16 && std::abs(at.x - blank.x) + std::abs(at.y - blank.y) == 1)
            continue;
        const NumberedBoard before = board;
        board.click(tile);
        EXPECT_FALSE(board.timerEnabled()) << "tile " << tile;
        for (int t = 1; t <= 16; ++t)
            EXPECT_EQ(board.tilePosition(t), before.tilePosition(t));
        expectPermutation(board);
        EXPECT_EQ(cellOf(board, 0).x, blank.x);
        EXPECT_EQ(cellOf(board, 0).y, blank.y);
    }
}

// A click or a game start while a step is pending first completes that step.
TEST_F(DealtBoard, APendingStepIsCompletedBeforeTheNextClickOrGameStart)
{
    const int first = movableTile().first;
    const Cell from = cellOf(board, first);
    const Cell blank = cellOf(board, 0);
    board.click(first);
    ASSERT_TRUE(board.timerEnabled());
    board.click(first); // straight back in the grid; its control must first reach the blank
    EXPECT_EQ(board.tilePosition(first), cellCorner(blank.x, blank.y));
    EXPECT_EQ(board.cell(from.x, from.y), first);
    ASSERT_TRUE(board.timerEnabled());
    board.tick();
    EXPECT_EQ(board.tilePosition(first), cellCorner(from.x, from.y));
    expectControlsFollowGrid(board);

    board.click(movableTile().first);
    auto random = clockRandom(99);
    board.gameStart(random);
    EXPECT_FALSE(board.timerEnabled());
    expectControlsFollowGrid(board);
}

} // namespace
