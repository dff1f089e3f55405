// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Where the player reads the program's own words (--help, --version), and whether its
// arguments are the player's typing.
#pragma once

#include "CommandLine.h"

#include <string>

namespace PlayerText {

// Arguments typed in a terminal are checked; where the desktop hands the program its arguments
// (a file dropped on it, a shortcut's), those the game does not use are left alone.
CommandLine::Strays strays();

// Shows TEXT where the player reads it: standard output, the console the program was started
// from, or a message box. 0, or 1 when it could not be shown.
int show(const std::string& text);

} // namespace PlayerText
