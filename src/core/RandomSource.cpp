// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Clock-seeded uniform random source.
#include "core/RandomSource.h"

#include <chrono>

namespace slide {

std::uint64_t ClockSeededRandom::systemClock()
{
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

ClockSeededRandom::ClockSeededRandom(Clock clock) : clock_(std::move(clock)) {}

void ClockSeededRandom::randomize()
{
    engine_.seed(clock_());
}

int ClockSeededRandom::random(int n)
{
    std::uniform_int_distribution<int> draw(0, n - 1);
    return draw(engine_);
}

} // namespace slide
