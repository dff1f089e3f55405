// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The random source of the page's deals: the first draw is the one the page's start-up made
// (its board is already drawn dealt so), every later one the clock-seeded source's.
#pragma once

#include "core/RandomSource.h"

class DealFromPage final : public slide::RandomSource {
public:
    // drawn: the start-up's draw, or a negative number where there was none.
    explicit DealFromPage(int drawn);
    void randomize() override;
    int random(int n) override;

private:
    int drawn_;
    slide::ClockSeededRandom later_;
};
