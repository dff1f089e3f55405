// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Which font engine draws the captions: the system's own, unless it draws them faintly.
#pragma once

#include <string>
#include <vector>

namespace FontEngineChoice {

// The arguments for Qt, with Qt's FreeType engine asked for where the system's own text drawing
// is faint (Wine's, which leaves the menu and button captions grey). The player's own -platform,
// or QT_QPA_PLATFORM, is left as it is.
std::vector<std::string> arguments(std::vector<std::string> forQt);

} // namespace FontEngineChoice
