// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The words every front end shows or speaks come from one place; these are the exact strings.
#include "core/GameTexts.h"

#include <gtest/gtest.h>

TEST(GameTexts, PlacesEmptySlotAndPageFailure)
{
    EXPECT_EQ(slide::placeText({2, 3}), "2 行目、3 列目");
    EXPECT_EQ(slide::placeText({4, 1}), "4 行目、1 列目");
    EXPECT_EQ(slide::emptySlotText({4, 4}), "空きマス: 4 行目、4 列目");
    const std::string address = slide::webPageAddress();
    EXPECT_EQ(address.rfind("http://", 0), 0U) << address;
    EXPECT_EQ(address.substr(address.size() - 6), "/town/") << address;
    EXPECT_EQ(slide::pageFailureText(), "Web ページ " + address + " を開けませんでした。");
}

TEST(GameTexts, WhatAPressOnATileDid)
{
    EXPECT_EQ(slide::movedText(5, {2, 3}, {1, 3}), "5: 2 行目、3 列目。空きマス: 1 行目、3 列目");
    EXPECT_EQ(slide::movedText(15, {4, 4}, {4, 3}), "15: 4 行目、4 列目。空きマス: 4 行目、3 列目");
    EXPECT_EQ(slide::notMovedText(14, {4, 4}), "14: 動かせません。空きマス: 4 行目、4 列目");
}
