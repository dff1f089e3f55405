// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The program's words on standard output, as on any system with terminals.
#include "PlayerText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace PlayerText {

CommandLine::Strays strays()
{
    return CommandLine::Strays::Refuse;
}

// A text that could not be written (a full disk, a closed pipe) is a failure.
int show(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0)
        return 0;
    std::fprintf(stderr, "slidegame: cannot write to standard output: %s\n", std::strerror(errno));
    return 1;
}

} // namespace PlayerText
