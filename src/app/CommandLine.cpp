// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Command-line parsing. Qt's standard options are consumed later by the application object;
// they are only recognised here so that anything else can be refused before a window opens.
#include "CommandLine.h"

#include "DisplayChoice.h"
#include "core/Version.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace CommandLine {

namespace {

struct QtOption {
    std::string_view name;
    bool takesValue;
};

// The options Qt's application object and its X11 platform understand. Not -reverse: the
// window is laid out in fixed pixels from the left, which a right-to-left layout would mirror.
// Not -geometry or -qwindowgeometry: the window's size is fixed and the game places it itself.
constexpr std::array<QtOption, 14> kQtOptions{{
    {"-platform", true},
    {"-platformpluginpath", true},
    {"-platformtheme", true},
    {"-plugin", true},
    {"-qwindowicon", true},
    {"-qwindowtitle", true},
    {"-session", true},
    {"-display", true},
    {"-style", true},
    {"-stylesheet", true},
    {"-widgetcount", false},
    {"-nograb", false},
    {"-dograb", false},
    {"-sync", false},
}};

const QtOption* qtOption(std::string_view argument)
{
    if (argument.size() > 2 && argument.substr(0, 2) == "--")
        argument.remove_prefix(1); // Qt takes --platform as it takes -platform
    // Only the style options also take their value as -style=NAME.
    const auto equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (equals != std::string_view::npos && name != "-style" && name != "-stylesheet")
        return nullptr;
    const auto found = std::find_if(kQtOptions.begin(), kQtOptions.end(),
                                    [name](const QtOption& option) { return option.name == name; });
    return found == kQtOptions.end() ? nullptr : &*found;
}

Parsed refuse(const std::string& what)
{
    return {Action::Refuse, "slidegame: " + what + "; try 'slidegame --help' for the options", {}};
}

} // namespace

Parsed parse(const std::vector<std::string>& arguments, Strays strays)
{
    Parsed parsed;
    if (!arguments.empty())
        parsed.forQt.push_back(arguments.front());
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h" || argument == "--help")
            return {Action::ShowHelp, {}, {}};
        if (argument == "-v" || argument == "--version")
            return {Action::ShowVersion, {}, {}};
        const QtOption* option = qtOption(argument);
        if (!option) {
            if (strays == Strays::Ignore)
                continue;
            return refuse(argument.rfind('-', 0) == 0 ? "unknown option '" + argument + "'"
                                                       : "unexpected argument '" + argument + "'");
        }
        const bool valueFollows = option->takesValue && argument.find('=') == std::string::npos;
        if (valueFollows && i + 1 == arguments.size()) {
            if (strays == Strays::Ignore)
                break;
            return refuse("option '" + argument + "' needs a value");
        }
        parsed.forQt.push_back(argument);
        if (valueFollows)
            parsed.forQt.push_back(arguments[++i]);
    }
    return parsed;
}

std::string helpText(Strays strays)
{
    const std::string head = "Usage: slidegame [options]\n"
                             "A sliding-tile puzzle: slide fifteen picture tiles on a 4 x 4 board.\n"
                             "\n"
                             "Options:\n"
                             "  -h, --help              Show this help and exit.\n"
                             "  -v, --version           Show the version and exit.\n"
                             "\n";
    if (strays == Strays::Ignore)
        return head + "Qt's standard options are accepted too, among them:\n"
                      "  -platform NAME          Use that Qt platform plugin, with its options.\n"
                      "Other arguments (a file dropped on the program, say) are ignored.\n";
    return head + "Qt's standard options are accepted too, among them:\n"
                  "  -platform NAME          Use that Qt platform plugin (xcb, wayland, offscreen, ...).\n"
                  "  -display DISPLAY        Use that X server (X11 only).\n"
                  "The window's size is fixed and the game centres it: -geometry and -qwindowgeometry\n"
                  "are refused like any unknown option.\n"
                  "\n"
                  "Without a desktop session, run it on a virtual display: "
        + std::string(DisplayChoice::kVirtualDisplayAdvice) + "\n";
}

std::string versionText()
{
    return "slidegame " SLIDEGAME_VERSION "\n";
}

} // namespace CommandLine
