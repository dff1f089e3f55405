// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The game's own words that every front end shows or speaks: places on a board, the web page's
// address and what the player is told when it cannot be opened. UTF-8.
#pragma once

#include "core/BoardGeometry.h"

#include <string>

namespace slide {

// "2 行目、3 列目": a place on a board, as a tile's description names it.
std::string placeText(Place place);

// The picture board's description: "空きマス: 4 行目、4 列目".
std::string emptySlotText(Place place);

// What a screen reader hears after a press on a tile, in the words above: the tile's number and
// its new place with the empty slot it left ("5: 2 行目、3 列目。空きマス: 1 行目、3 列目"), or that
// it could not move ("5: 動かせません。空きマス: 4 行目、4 列目").
std::string movedText(int tile, Place to, Place empty);
std::string notMovedText(int tile, Place empty);

// The page the button under the picture board opens: http://HOST/town/.
std::string webPageAddress();

// "Web ページ … を開けませんでした。"
std::string pageFailureText();

} // namespace slide
