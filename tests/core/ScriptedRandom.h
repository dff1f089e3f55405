// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// A random source for tests: hands out the values it was given, in order.
#pragma once

#include "core/RandomSource.h"

#include <deque>
#include <stdexcept>

class ScriptedRandom final : public slide::RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> values = {}) : values_(std::move(values)) {}

    void push(int value) { values_.push_back(value); }
    void randomize() override { ++randomizeCount; }
    int random(int n) override
    {
        if (values_.empty())
            throw std::logic_error("ScriptedRandom ran out of values");
        const int value = values_.front();
        values_.pop_front();
        if (value < 0 || value >= n)
            throw std::logic_error("ScriptedRandom value out of range");
        return value;
    }
    bool exhausted() const { return values_.empty(); }

    int randomizeCount = 0;

private:
    std::deque<int> values_;
};

// Draws for one game start that, visiting each cell, first propose the visited cell, then the
// bottom-right cell (both must be redrawn), then (1, 1), or (2, 1) when (1, 1) is visited.
// The deal this gives, worked by hand, in reading order:
//   0 2 1 3 / 4 5 6 7 / 8 9 10 11 / 12 13 14 15
inline ScriptedRandom handWorkedDeal()
{
    ScriptedRandom random;
    for (int y = 1; y <= 4; ++y) {
        for (int x = 1; x <= 4; ++x) {
            random.push(x - 1);
            random.push(y - 1);
            if (!(x == 4 && y == 4)) {
                random.push(3);
                random.push(3);
            }
            random.push(x == 1 && y == 1 ? 1 : 0);
            random.push(0);
        }
    }
    return random;
}
