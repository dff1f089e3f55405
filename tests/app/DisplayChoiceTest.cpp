// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The display choice: arguments and environment in, the command line handed to Qt, what is
// tried and the refusal out.
#include "DisplayChoice.h"

#include <gtest/gtest.h>

namespace {

using DisplayChoice::Desktop;
using Arguments = std::vector<std::string>;

// One row: what goes in and the choice expected for it. The row's name labels the test and its
// failures.
struct Case {
    const char* name;
    Arguments arguments;
    // The rows fill this in the order DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM, and an empty
    // string counts as not set.
    DisplayChoice::Environment environment;
    Arguments qtArguments; // empty: the arguments unchanged
    std::string tried;
    bool canStart;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class DisplayChoiceCases : public testing::TestWithParam<Case> {};

TEST_P(DisplayChoiceCases, ChooseForAFreeDesktop)
{
    const Case& c = GetParam();
    const auto choice = DisplayChoice::choose(c.arguments, c.environment, Desktop::FreeDesktop);
    // An empty expectation falls back to the row's own arguments, so a row spells out a list just
    // where the choice adds to it, as XWaylandPreferred does.
    EXPECT_EQ(choice.qtArguments, c.qtArguments.empty() ? c.arguments : c.qtArguments);
    EXPECT_EQ(choice.tried, c.tried);
    EXPECT_EQ(choice.canStart, c.canStart);
    if (!c.canStart) {
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test. The advice in the next check may stand anywhere in the text.
        EXPECT_EQ(choice.refusal.rfind("slidegame: no display found", 0), 0u) << choice.refusal;
        EXPECT_NE(choice.refusal.find("xvfb-run -a slidegame"), std::string::npos) << choice.refusal;
    }
}

// A command line without options, so the rows that use it are decided by the environment alone.
const Arguments game{"slidegame"};

// The rows fix the precedence. A platform option or QT_QPA_PLATFORM beats both display variables,
// and so does a display option. With both variables set and nothing else, Qt is handed
// "xcb;wayland", which it tries from left to right, so X11 comes first and Wayland is the
// fallback.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayChoiceCases,
    testing::Values(
        Case{"Nothing", game, {}, {}, "", false},
        Case{"X11", game, {":0", "", ""}, {}, "DISPLAY=:0", true},
        Case{"WaylandAlone", game, {"", "wayland-0", ""}, {}, "WAYLAND_DISPLAY=wayland-0", true},
        Case{"XWaylandPreferred", game, {":1", "wayland-0", ""}, {"slidegame", "-platform", "xcb;wayland"},
             "DISPLAY=:1, then WAYLAND_DISPLAY=wayland-0", true},
        Case{"PlatformOptionWins", {"slidegame", "-platform", "wayland"}, {":1", "wayland-0", ""}, {},
             "-platform wayland", true},
        Case{"DoubleDashPlatform", {"slidegame", "--platform", "offscreen"}, {}, {}, "--platform offscreen", true},
        Case{"PlatformVariableWins", game, {":1", "wayland-0", "xcb"}, {}, "QT_QPA_PLATFORM=xcb", true},
        Case{"DisplayOption", {"slidegame", "-display", ":198"}, {}, {}, "-display :198", true},
        Case{"DoubleDashDisplay", {"slidegame", "--display", ":198"}, {}, {}, "--display :198", true},
        Case{"DisplayOptionBeforeVariable", {"slidegame", "--display", ":198"}, {":0", "", ""}, {},
             "--display :198", true},
        Case{"DisplayOptionBesideBothVariables", {"slidegame", "-display", ":198"}, {":0", "wayland-0", ""}, {},
             "-display :198", true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The environment is empty, as in the row Nothing above, which is refused; here the kind of
// desktop alone makes the start possible.
TEST(DisplayChoice, ANativeDesktopAlwaysHasOneAndKeepsTheArguments)
{
    const Arguments arguments{"slidegame", "-style", "fusion"};
    const auto choice = DisplayChoice::choose(arguments, {}, Desktop::Native);
    EXPECT_TRUE(choice.canStart);
    EXPECT_EQ(choice.qtArguments, arguments);
}

} // namespace
