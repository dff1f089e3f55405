// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Rows and columns from pixel corners, as both windows name the places of their tiles.
#include "core/BoardGeometry.h"

#include <gtest/gtest.h>

namespace {

using slide::Corner;
using slide::Place;

// A corner and what it should map to. The place is compared just for a real slot, so the other
// rows leave it empty.
struct SlotCase {
    Corner corner;
    int slot; // 0: no slot's corner
    Place place;
};

TEST(BoardGeometry, PictureSlotsAndTheirRowsAndColumns)
{
    // Slots are 100 pixels apart from (4, 3) and numbered along the rows: (204, 103) is column 3
    // of row 2, so slot 4 + 3 = 7. The rows with slot 0 lie one pixel off a corner or one whole
    // step beyond an edge.
    const SlotCase cases[] = {
        {{4, 3}, 1, {1, 1}},      {{304, 3}, 4, {1, 4}},     {{204, 103}, 7, {2, 3}},
        {{104, 203}, 10, {3, 2}}, {{4, 303}, 13, {4, 1}},    {{304, 303}, 16, {4, 4}},
        {{5, 3}, 0, {}},          {{4, 2}, 0, {}},           {{404, 3}, 0, {}},
        {{4, 403}, 0, {}},        {{-96, 3}, 0, {}},         {{4, -97}, 0, {}},
    };
    for (const SlotCase& c : cases) {
        EXPECT_EQ(slide::picture::slotOf(c.corner), c.slot) << c.corner.left << "," << c.corner.top;
        if (c.slot != 0) {
            EXPECT_EQ(slide::picture::slotCorner(c.slot), c.corner);
            EXPECT_EQ(slide::picture::slotPlace(c.slot), c.place) << "slot " << c.slot;
        }
    }
}

TEST(BoardGeometry, NumberedCellsAndControlsSteppedOffTheBoard)
{
    // Cells start at (2, 2), and a corner outside the board still gets a place: left -98 is one
    // step before column 1, so column 0, and left 402 is column 5. A corner is written left, top
    // but a place row, column.
    const std::pair<Corner, Place> cases[] = {
        {{2, 2}, {1, 1}},     {{302, 2}, {1, 4}},  {{202, 102}, {2, 3}}, {{102, 302}, {4, 2}},
        {{2, -98}, {0, 1}},   {{402, 2}, {1, 5}},  {{-98, 202}, {3, 0}}, {{2, 402}, {5, 1}},
    };
    for (const auto& [corner, place] : cases)
        EXPECT_EQ(slide::numbered::cellOf(corner), place) << corner.left << "," << corner.top;
}

} // namespace
