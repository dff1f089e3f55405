// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Arrangement lists (tile -> slot) and the deal.
#include "core/OpeningArrangements.h"

namespace slide {

namespace {

using SlotList = std::array<int, picture::kTileCount>;

constexpr std::array<SlotList, kArrangementCount> kArrangements{{
    {15, 4, 6, 2, 11, 8, 14, 12, 9, 13, 5, 3, 10, 1, 7},
    {8, 6, 4, 11, 2, 12, 3, 15, 9, 7, 5, 14, 1, 10, 13},
    {4, 15, 12, 2, 7, 8, 6, 14, 9, 1, 5, 3, 10, 13, 11},
}};

} // namespace

const SlotList& arrangementSlots(int lselect)
{
    return kArrangements.at(lselect);
}

int chooseArrangement(RandomSource& random)
{
    random.randomize();
    return random.random(kArrangementCount);
}

void dealArrangement(PictureBoard& board, int lselect)
{
    // The target corners come from the snapshot, so the order of assignments does not matter.
    const PictureBoard::Positions EN = board.positions();
    const SlotList& slots = arrangementSlots(lselect);
    for (int k = 1; k <= picture::kTileCount; ++k)
        board.setPosition(k, EN[slots[k - 1] - 1]);
}

} // namespace slide
