// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Which display the game opens its window on: the one place that knows how each desktop finds
// its display, and what the player is told when there is none.
#pragma once

#include <string>
#include <vector>

namespace DisplayChoice {

// How the desktop the program was built for finds its display.
enum class Desktop {
    FreeDesktop, // X11 or Wayland: through DISPLAY, WAYLAND_DISPLAY, -display or -platform
    Native,      // Windows, macOS: the platform always has one
};

// The desktop of this build.
Desktop thisDesktop();

// The variables the choice reads; empty when unset.
struct Environment {
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
    std::string qpaPlatform;    // QT_QPA_PLATFORM
};

Environment processEnvironment();

struct Choice {
    bool canStart = true;
    std::string refusal;                  // the one line when the program cannot start
    std::vector<std::string> qtArguments; // the command line handed to Qt
    std::string tried;                    // what the window is opened on, in the user's words
};

// Where a Wayland session offers an X server too (XWayland, as GNOME and KDE sessions do), the
// game takes X11, where its fixed frame and its centring behave as they should, falling back to
// Wayland when the X server cannot be reached. A platform the user names wins.
Choice choose(const std::vector<std::string>& arguments, const Environment& environment, Desktop desktop);

// How to run the game without a desktop session.
inline constexpr const char* kVirtualDisplayAdvice = "xvfb-run -a slidegame";

} // namespace DisplayChoice
