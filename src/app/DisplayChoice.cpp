// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The display choice. The only platform test of the program's start lives here.
#include "DisplayChoice.h"

#include <cstdlib>
#include <utility>

namespace DisplayChoice {

namespace {

bool isOption(const std::string& argument, const char* name)
{
    // Qt takes --platform as it takes -platform.
    return argument == name || argument == std::string("-") + name;
}

// The last -NAME or --NAME option with its value, as the user wrote it; empty when there is none.
std::string optionGiven(const std::vector<std::string>& arguments, const char* name)
{
    std::string given;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (isOption(arguments[i], name))
            given = arguments[i] + " " + (i + 1 < arguments.size() ? arguments[i + 1] : std::string());
    return given;
}

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

Desktop thisDesktop()
{
#if defined(_WIN32) || defined(__APPLE__) || defined(__ANDROID__)
    return Desktop::Native;
#else
    return Desktop::FreeDesktop;
#endif
}

Environment processEnvironment()
{
    return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("QT_QPA_PLATFORM")};
}

Choice choose(const std::vector<std::string>& arguments, const Environment& environment, Desktop desktop)
{
    Choice choice;
    choice.qtArguments = arguments;
    if (desktop == Desktop::Native)
        return choice;

    // The user's own choice, in Qt's order; Qt says itself why it cannot be opened, if it cannot.
    const std::pair<std::string, std::string> ownChoices[] = {
        {optionGiven(arguments, "-platform"), ""},
        {environment.qpaPlatform, "QT_QPA_PLATFORM="},
        {optionGiven(arguments, "-display"), ""},
    };
    for (const auto& [given, label] : ownChoices) {
        if (!given.empty()) {
            choice.tried = label + given;
            return choice;
        }
    }

    const bool x11 = !environment.display.empty();
    const bool wayland = !environment.waylandDisplay.empty();
    if (x11 && wayland) {
        // XWayland where both are offered: X11 first, Wayland if it cannot be opened.
        choice.tried = "DISPLAY=" + environment.display + ", then WAYLAND_DISPLAY=" + environment.waylandDisplay;
        const auto afterProgram = choice.qtArguments.begin() + (choice.qtArguments.empty() ? 0 : 1);
        choice.qtArguments.insert(afterProgram, {"-platform", "xcb;wayland"});
        return choice;
    }
    if (x11 || wayland) {
        choice.tried = x11 ? "DISPLAY=" + environment.display : "WAYLAND_DISPLAY=" + environment.waylandDisplay;
        return choice;
    }
    choice.canStart = false;
    choice.refusal = std::string("slidegame: no display found (DISPLAY and WAYLAND_DISPLAY are not set, and "
                                 "no -display or -platform was given); start it from a desktop session, "
                                 "or under a virtual display: ")
        + kVirtualDisplayAdvice;
    return choice;
}

} // namespace DisplayChoice
