// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The command line: --help and --version answered before any window is made, Qt's own
// standard options passed on to Qt, anything else refused with one line.
#pragma once

#include <string>
#include <vector>

namespace CommandLine {

enum class Action { Play, ShowHelp, ShowVersion, Refuse };

struct Parsed {
    Action action = Action::Play;
    std::string refusal; // the one line for Refuse
};

Parsed parse(const std::vector<std::string>& arguments);

std::string helpText();
std::string versionText();

} // namespace CommandLine
