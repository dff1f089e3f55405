// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The command line: what each argument list asks for, and the one line of a refusal.
#include "CommandLine.h"

#include <gtest/gtest.h>

namespace {

using CommandLine::Action;

// One row of the table. The arguments leave out the program name, which the test puts in front,
// and the refusal is compared just for rows whose action is Refuse, so the other rows leave it
// empty.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    Action action;
    std::string refusal; // the words between "slidegame: " and the advice
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class CommandLineCases : public testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, Parse)
{
    const Case& c = GetParam();
    // The parser is given the program name first, as in argv, so a row with no arguments still
    // hands it a list of one.
    std::vector<std::string> arguments{"slidegame"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CommandLine::Parsed parsed = CommandLine::parse(arguments);
    EXPECT_EQ(parsed.action, c.action);
    if (c.action == Action::Refuse) {
        // The whole line is compared, so any change to the prefix or the advice shows up in each
        // refusing row. For "-platform" alone it is "slidegame: option '-platform' needs a value;
        // try 'slidegame --help' for the options".
        EXPECT_EQ(parsed.refusal, "slidegame: " + c.refusal + "; try 'slidegame --help' for the options");
    }
}

// The row names become test names, so each must be unique and hold just letters, digits or
// underscores. ShortHelpAfterQtOption also shows that "xcb" is taken as the value of -platform:
// read as a stray, it would be refused like "board.txt".
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    testing::Values(
        Case{"Nothing", {}, Action::Play, ""},
        Case{"Help", {"--help"}, Action::ShowHelp, ""},
        Case{"ShortHelpAfterQtOption", {"-platform", "xcb", "-h"}, Action::ShowHelp, ""},
        Case{"Version", {"-v"}, Action::ShowVersion, ""},
        Case{"PlatformWithValue", {"-platform", "offscreen"}, Action::Play, ""},
        Case{"DoubleDashDisplay", {"--display", ":1"}, Action::Play, ""},
        Case{"StyleEquals", {"-style=fusion"}, Action::Play, ""},
        Case{"StyleSheetEquals", {"--stylesheet=a.qss"}, Action::Play, ""},
        Case{"FlagOption", {"-nograb"}, Action::Play, ""},
        // Qt reads =value only for the style options: anything else would be silently ignored.
        Case{"PlatformEquals", {"-platform=xcb"}, Action::Refuse, "unknown option '-platform=xcb'"},
        Case{"DisplayEquals", {"--display=:1"}, Action::Refuse, "unknown option '--display=:1'"},
        Case{"Unknown", {"--fullscreen"}, Action::Refuse, "unknown option '--fullscreen'"},
        Case{"RightToLeft", {"-reverse"}, Action::Refuse, "unknown option '-reverse'"},
        Case{"Geometry", {"-geometry", "+30+40"}, Action::Refuse, "unknown option '-geometry'"},
        Case{"WindowGeometry", {"-qwindowgeometry", "404x441+30+40"}, Action::Refuse,
             "unknown option '-qwindowgeometry'"},
        Case{"Stray", {"board.txt"}, Action::Refuse, "unexpected argument 'board.txt'"},
        Case{"MissingValue", {"-platform"}, Action::Refuse, "option '-platform' needs a value"}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Where the desktop hands the program its arguments, those it does not use are dropped, and
// only Qt's own options reach Qt.
TEST(CommandLine, StraysIgnoredReachNeitherTheGameNorQt)
{
    using Args = std::vector<std::string>;
    // The rows run with strays ignored. An unwanted option goes together with its value:
    // "-geometry" and "1x1" both vanish, while "-platform" keeps the argument after it. A closing
    // "-display" with no value is dropped here, where the table above refuses a closing
    // "-platform". A request for the version leaves nothing for Qt, not even the program name.
    const struct {
        Args arguments;
        Action action;
        Args forQt;
    } cases[] = {
        {{"slidegame", "C:\\Users\\player\\board.txt"}, Action::Play, {"slidegame"}},
        {{"slidegame", "--fullscreen", "-platform", "windows:fontengine=freetype", "-geometry", "1x1"},
         Action::Play, {"slidegame", "-platform", "windows:fontengine=freetype"}},
        {{"slidegame", "-style=fusion", "-qwindowgeometry", "404x441+0+0", "-display"}, Action::Play,
         {"slidegame", "-style=fusion"}},
        {{"slidegame", "dropped.jpg", "--version"}, Action::ShowVersion, {}},
    };
    for (const auto& c : cases) {
        const CommandLine::Parsed parsed = CommandLine::parse(c.arguments, CommandLine::Strays::Ignore);
        // The first argument after the program name labels a failure, so each row needs at least
        // two entries.
        EXPECT_EQ(parsed.action, c.action) << c.arguments[1];
        EXPECT_EQ(parsed.forQt, c.forQt) << c.arguments[1];
        EXPECT_TRUE(parsed.refusal.empty());
    }
    // Typed in a terminal, the same Qt options reach Qt unchanged.
    const Args typed{"slidegame", "-platform", "offscreen", "-nograb", "--display", ":1"};
    // With no second argument, parse treats strays as the table above does. The list Qt gets keeps
    // the program name, the order and the spelling, double dash included.
    EXPECT_EQ(CommandLine::parse(typed).forQt, typed);
}

TEST(CommandLine, HelpNamesEveryOptionItAccepts)
{
    const std::string help = CommandLine::helpText();
    // Each name is sought as a substring, so the help can be reworded or laid out anew as long as
    // these spellings stay.
    for (const char* option : {"--help", "--version", "-platform", "-display"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(CommandLine::versionText(), "slidegame 1.0.0.0\n");
}

} // namespace
