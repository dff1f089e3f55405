// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The random source each board is handed: reseed from a clock, then uniform draws.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace slide {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Reseeds from the source's clock.
    virtual void randomize() = 0;
    // A uniform integer in 0 … n - 1.
    virtual int random(int n) = 0;
};

class ClockSeededRandom final : public RandomSource {
public:
    using Clock = std::function<std::uint64_t()>;

    static std::uint64_t systemClock();

    explicit ClockSeededRandom(Clock clock = systemClock);
    void randomize() override;
    int random(int n) override;

private:
    Clock clock_;
    std::mt19937_64 engine_;
};

} // namespace slide
