// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The display choice. The only platform test of the program's start lives here.
#include "DisplayChoice.h"

#include <cstdlib>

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

    // The user's own choice; Qt says itself why it cannot be opened, if it cannot.
    const std::string platformOption = optionGiven(arguments, "-platform");
    const std::string displayOption = optionGiven(arguments, "-display");
    choice.tried = !platformOption.empty()              ? platformOption
        : !environment.qpaPlatform.empty()              ? "QT_QPA_PLATFORM=" + environment.qpaPlatform
        : !displayOption.empty()                        ? displayOption
        : !environment.display.empty() && !environment.waylandDisplay.empty()
        ? "DISPLAY=" + environment.display + ", then WAYLAND_DISPLAY=" + environment.waylandDisplay
        : !environment.display.empty() ? "DISPLAY=" + environment.display
        : !environment.waylandDisplay.empty() ? "WAYLAND_DISPLAY=" + environment.waylandDisplay
                                              : std::string();
    if (!platformOption.empty() || !environment.qpaPlatform.empty() || !displayOption.empty())
        return choice;
    if (choice.tried.empty()) {
        choice.canStart = false;
        choice.refusal = std::string("slidegame: no display found (DISPLAY and WAYLAND_DISPLAY are not set, and "
                                     "no -display or -platform was given); start it from a desktop session, "
                                     "or under a virtual display: ")
            + kVirtualDisplayAdvice;
        return choice;
    }
    if (!environment.display.empty() && !environment.waylandDisplay.empty()) {
        const auto afterProgram = choice.qtArguments.begin() + (choice.qtArguments.empty() ? 0 : 1);
        choice.qtArguments.insert(afterProgram, {"-platform", "xcb;wayland"});
    }
    return choice;
}

} // namespace DisplayChoice
