// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The page's draw first, once; the clock's after.
#include "web/DealFromPage.h"

DealFromPage::DealFromPage(int drawn) : drawn_(drawn) {}

void DealFromPage::randomize()
{
    later_.randomize();
}

int DealFromPage::random(int n)
{
    if (drawn_ >= 0 && drawn_ < n) {
        const int draw = drawn_;
        drawn_ = -1;
        return draw;
    }
    drawn_ = -1;
    return later_.random(n);
}
