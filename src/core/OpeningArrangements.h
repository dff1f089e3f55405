// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The three fixed opening arrangements of the picture board and the deal that picks one.
#pragma once

#include "core/PictureBoard.h"
#include "core/RandomSource.h"

namespace slide {

inline constexpr int kArrangementCount = 3;

// For arrangement lselect (0 … 2), the slot tile k is dealt to, at index k - 1.
const std::array<int, picture::kTileCount>& arrangementSlots(int lselect);

// Reseeds the source and draws lselect uniformly from 0 … 2.
int chooseArrangement(RandomSource& random);

// Gives every tile the design-time corner of the slot its entry names.
void dealArrangement(PictureBoard& board, int lselect);

} // namespace slide
