// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The game's own words, built from the core's places and the configured web host.
#include "core/GameTexts.h"

namespace slide {

std::string placeText(Place place)
{
    return std::to_string(place.row) + " 行目、" + std::to_string(place.column) + " 列目";
}

std::string emptySlotText(Place place)
{
    return "空きマス: " + placeText(place);
}

std::string movedText(int tile, Place to, Place empty)
{
    return std::to_string(tile) + ": " + placeText(to) + "。" + emptySlotText(empty);
}

std::string notMovedText(int tile, Place empty)
{
    return std::to_string(tile) + ": 動かせません。" + emptySlotText(empty);
}

std::string webPageAddress()
{
    return "http://" SLIDEGAME_WEB_HOST "/town/";
}

std::string pageFailureText()
{
    return "Web ページ " + webPageAddress() + " を開けませんでした。";
}

} // namespace slide
