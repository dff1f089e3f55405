// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Systems whose own text drawing the game keeps.
#include "FontEngineChoice.h"

namespace FontEngineChoice {

std::vector<std::string> arguments(std::vector<std::string> forQt)
{
    return forQt;
}

} // namespace FontEngineChoice
