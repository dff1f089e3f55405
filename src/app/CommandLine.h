// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The command line: --help and --version answered before any window is made, Qt's own
// standard options passed on to Qt, anything else refused with one line, or left alone where
// arguments come from the desktop rather than from the player's typing.
#pragma once

#include <string>
#include <vector>

namespace CommandLine {

enum class Action { Play, ShowHelp, ShowVersion, Refuse };

// What becomes of an argument the game does not use.
enum class Strays { Refuse, Ignore };

struct Parsed {
    Action action = Action::Play;
    std::string refusal;              // the one line for Refuse
    std::vector<std::string> forQt;   // the program's name and the Qt options, for Play
};

Parsed parse(const std::vector<std::string>& arguments, Strays strays = Strays::Refuse);

std::string helpText(Strays strays = Strays::Refuse);
std::string versionText();

} // namespace CommandLine
