// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Turns Qt's fatal "no platform plugin could be initialised" during start-up into one line on
// standard error and exit status 1, instead of an abort with a core dump.
#pragma once

#include <string>

namespace StartUpGuard {

// Holds back Qt's messages until release(); a fatal one ends the program with one line that
// names what was tried (`tried`, in the user's words), what failed and what to do.
void catchPlatformFailure(const std::string& tried);

// Hands messages back to Qt's own handler and prints what was held back.
void release();

} // namespace StartUpGuard
