// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The frame rules fed with what real window managers reported, step by step, in their order.
#include "ui/frame/FrameRules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Rectangles printed as the fixtures write them.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << ' ' << rect.y() << ' ' << rect.width() << ' ' << rect.height();
}
QT_END_NAMESPACE

namespace {

// A fixture is what a recording build of the game wrote under one window manager (openbox,
// fluxbox, icewm, metacity), one report a line, with the rules' asks after it ("  -> …", shown
// for the reader and not replayed: the next reports are the window manager's answers to them),
// the test's steps as comments, and the checks: `expect own X Y W H` (the window's own place),
// `expect last-ask X Y W H` (where the rules last sent the window), `expect asked X Y W H` (the
// report just before asked for that geometry itself: an ask made again, not the first one still
// standing), `expect asked nothing`, `expect landed`, `expect untouched`, `expect touched`.
struct Replay {
    FrameRules rules;
    QSize own;
    QRect lastAsk;
    std::optional<QRect> askedNow; // what the latest report asked for
    int line = 0;
    std::string step; // the latest comment: the test's step the reports belong to

    std::string where() const { return "line " + std::to_string(line) + " (" + step + ")"; }

    void took(const FrameRules::Ask& ask)
    {
        askedNow = ask.geometry;
        if (!ask.geometry)
            return;
        lastAsk = *ask.geometry;
        // A window of fixed size is never asked to take another size.
        if (!own.isEmpty()) {
            EXPECT_EQ(ask.geometry->size(), own) << where();
        }
    }

    static QRect rect(std::istringstream& in)
    {
        int x = 0, y = 0, w = 0, h = 0;
        in >> x >> y >> w >> h;
        return QRect(x, y, w, h);
    }

    static FrameRules::State state(const std::string& name)
    {
        if (name == "maximised")
            return FrameRules::State::Maximised;
        if (name == "fullscreen")
            return FrameRules::State::FullScreen;
        if (name == "minimised")
            return FrameRules::State::Minimised;
        EXPECT_EQ(name, "normal");
        return FrameRules::State::Normal;
    }

    void run(const std::string& text)
    {
        std::istringstream in(text);
        for (std::string whole; std::getline(in, whole);) {
            ++line;
            if (whole.rfind("# ", 0) == 0) {
                step = whole.substr(2);
                continue;
            }
            std::istringstream words(whole);
            std::string word;
            if (!(words >> word) || word == "->")
                continue;
            if (word == "own") {
                int w = 0, h = 0;
                words >> w >> h;
                own = QSize(w, h);
                took(rules.ownSize(own));
            } else if (word == "workarea") {
                took(rules.workArea(rect(words)));
            } else if (word == "place") {
                int w = 0, h = 0;
                words >> w >> h;
                took(rules.place(QSize(w, h)));
            } else if (word == "frame") {
                int left = 0, top = 0, right = 0, bottom = 0;
                words >> left >> top >> right >> bottom;
                took(rules.frame(QMargins(left, top, right, bottom)));
            } else if (word == "geometry") {
                took(rules.geometry(rect(words)));
            } else if (word == "exposed") {
                int on = 0;
                words >> on;
                took(rules.exposed(on != 0));
            } else if (word == "state") {
                words >> word;
                took(rules.state(state(word)));
            } else if (word == "reframed") {
                took(rules.reframed());
            } else if (word == "hidden") {
                took(rules.hidden());
            } else if (word == "expect") {
                check(words);
            } else {
                ADD_FAILURE() << "unknown report '" << whole << "' at " << where();
            }
        }
    }

    void check(std::istringstream& words)
    {
        std::string what;
        words >> what;
        if (what == "own")
            EXPECT_EQ(rules.ownPlace(), rect(words)) << "the window's own place at " << where();
        else if (what == "last-ask")
            EXPECT_EQ(lastAsk, rect(words)) << "where the window was last sent, at " << where();
        else if (what == "asked") {
            std::string rest;
            std::getline(words, rest);
            if (rest == " nothing") {
                EXPECT_FALSE(askedNow) << "asked for " << (askedNow ? askedNow->x() : 0) << ","
                                       << (askedNow ? askedNow->y() : 0) << " at " << where();
            } else {
                std::istringstream place(rest);
                const QRect wanted = rect(place);
                EXPECT_TRUE(askedNow && *askedNow == wanted) << "the report just before asked for nothing or for "
                                                             << "another place, at " << where();
            }
        } else if (what == "landed")
            EXPECT_TRUE(rules.landed()) << where();
        else if (what == "untouched")
            EXPECT_FALSE(rules.touched()) << where();
        else if (what == "touched")
            EXPECT_TRUE(rules.touched()) << where();
        else
            ADD_FAILURE() << "unknown check '" << what << "' at " << where();
    }
};

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(SLIDEGAME_FRAME_FIXTURES) + "/" + name);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecordedWindowManager : public testing::TestWithParam<const char*> {};

TEST_P(RecordedWindowManager, KeepsThePlaceAndSizeAsTheChecksSay)
{
    Replay replay;
    replay.run(fixture(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RecordedWindowManager,
                         testing::Values("openbox.txt", "fluxbox.txt", "icewm.txt", "metacity.txt",
                                         "openbox-640x480.txt", "fluxbox-640x480.txt", "icewm-640x480.txt",
                                         "metacity-640x480.txt", "late-window-manager.txt", "icewm-late.txt",
                                         // recorded with the game throttled, where they differed from the quiet ones
                                         "openbox-busy-1.txt", "openbox-busy-2.txt", "fluxbox-busy-1.txt",
                                         "fluxbox-busy-2.txt", "fluxbox-busy-3.txt", "fluxbox-busy-4.txt",
                                         "fluxbox-busy-5.txt", "fluxbox-busy-6.txt", "icewm-busy-1.txt",
                                         "metacity-busy-1.txt", "metacity-busy-2.txt",
                                         // and from a crowded machine
                                         "fluxbox-crowded.txt", "openbox-busy-3.txt", "openbox-busy-4.txt",
                                         "fluxbox-busy-7.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// Hand-made sequences for what the recordings show only by chance.
struct Sequence {
    std::string name;
    std::string reports;
};

void PrintTo(const Sequence& sequence, std::ostream* out)
{
    *out << sequence.name;
}

class MadeSequence : public testing::TestWithParam<Sequence> {};

TEST_P(MadeSequence, KeepsThePlaceAndSizeAsTheChecksSay)
{
    Replay replay;
    replay.run(GetParam().reports);
}

constexpr const char* kPlacedAt30_40 = "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\n"
                                       "geometry 310 164 404 459\nexposed 1\nexpect landed\n"
                                       "geometry 30 40 404 459\nexpect own 30 40 404 459\nexpect touched\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, MadeSequence,
    testing::Values(
        // A window manager that answers the asks it was sent while stretching the window only
        // after the window is back home: those answers are no moves, and home is asked again.
        Sequence{"LateAnswersAreNoMoves",
                 "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\ngeometry 310 164 404 459\n"
                 "exposed 1\ngeometry 30 40 404 459\n"
                 "geometry 30 40 404 727\ngeometry 0 19 1024 729\nstate maximised\nstate normal\n"
                 "geometry 30 40 404 459\nexpect own 30 40 404 459\n"
                 "geometry 0 19 404 459\nexpect own 30 40 404 459\nexpect last-ask 30 40 404 459\n"
                 "geometry 30 40 404 459\nexpect own 30 40 404 459\n"},
        // The window manager passes through the place of an ask the state overtook on its way
        // back, and answers that ask later still (fluxbox under load): neither is a move. A move
        // by somebody ends that; the same place is then a place like any other.
        Sequence{"ThePlaceOfAnOvertakenAskTwice",
                 "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\ngeometry 310 164 404 459\n"
                 "exposed 1\ngeometry 30 40 404 459\n"
                 "geometry 30 40 404 727\ngeometry 30 20 404 727\nstate maximised\nstate normal\n"
                 "geometry 30 20 404 459\nexpect last-ask 30 40 404 459\ngeometry 30 40 404 459\n"
                 "geometry 30 20 404 459\nexpect own 30 40 404 459\nexpect last-ask 30 40 404 459\n"
                 "geometry 30 40 404 459\ngeometry 80 90 404 459\nexpect own 80 90 404 459\n"
                 "geometry 30 20 404 459\nexpect own 30 20 404 459\n"},
        // A move that also resizes: the window takes its own size where the move put it, and
        // that is its place once the answer comes with no state before it.
        Sequence{"AMoveThatResizesStays", "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\n"
                                          "geometry 310 164 404 459\nexposed 1\ngeometry 30 40 404 459\n"
                                          "geometry 61 90 404 478\nexpect own 30 40 404 459\n"
                                          "expect last-ask 61 90 404 459\ngeometry 61 90 404 459\n"
                                          "expect own 61 90 404 459\n"},
        // Stretched, and only then told of the state: the stretched place is never its own.
        Sequence{"AStateToldAfterTheStretch", "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\n"
                                              "geometry 310 164 404 459\nexposed 1\ngeometry 61 90 404 459\n"
                                              "geometry 61 20 404 727\nstate maximised\n"
                                              "geometry 61 20 404 459\nexpect own 61 90 404 459\nstate normal\n"
                                              "geometry 61 20 404 459\nexpect last-ask 61 90 404 459\n"
                                              "geometry 61 90 404 459\nexpect own 61 90 404 459\n"},
        // The frame taken off on the way into full screen (fluxbox): the places meanwhile are
        // the window manager's, not the window's own.
        Sequence{"AFrameTakenOffIsNoMove", "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\n"
                                           "geometry 310 164 404 459\nexposed 1\ngeometry 30 40 404 459\n"
                                           "frame 0 0 0 0\ngeometry 29 20 404 459\ngeometry 0 0 1024 768\n"
                                           "expect own 30 40 404 459\nstate fullscreen\nstate normal\n"
                                           "frame 1 20 1 1\ngeometry 0 0 404 459\nexpect last-ask 30 40 404 459\n"
                                           "geometry 30 40 404 459\nexpect own 30 40 404 459\n"},
        // A move at once after an undone full screen is the player's.
        Sequence{"AMoveRightAfterAnUndoneFullScreen", "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\n"
                                                      "frame 1 20 1 1\ngeometry 310 164 404 459\nexposed 1\n"
                                                      "geometry 30 40 404 459\nstate fullscreen\n"
                                                      "geometry 0 0 1024 768\nstate normal\ngeometry 30 40 404 459\n"
                                                      "geometry 80 90 404 459\nexpect own 80 90 404 459\n"},
        // Moved above the screen: the title bar is brought back into the work area.
        Sequence{"AboveTheScreenTheTitleBarComesBack",
                 std::string(kPlacedAt30_40) + "geometry 100 -280 404 459\nexpect last-ask 100 20 404 459\n"},
        // A resize from outside that makes the window smaller is undone too, where it stands.
        Sequence{"AShrinkFromOutsideIsUndone",
                 std::string(kPlacedAt30_40) + "geometry 30 40 300 300\nexpect asked 30 40 404 459\n"
                 "geometry 30 40 404 459\nexpect own 30 40 404 459\n"},
        // Dragged partly past the left edge, with the title bar still in reach: it stays there.
        Sequence{"PartlyPastTheLeftEdgeStays",
                 std::string(kPlacedAt30_40) + "geometry -200 40 404 459\nexpect asked nothing\n"
                 "expect own -200 40 404 459\nexpect last-ask 310 164 404 459\n"},
        // Past it so far that too little of the title bar is left to grab: brought back to 40 pixels.
        Sequence{"FarPastTheLeftEdgeComesBack",
                 std::string(kPlacedAt30_40) + "geometry -390 40 404 459\nexpect asked -365 40 404 459\n"},
        // Moved, hidden and shown again: placed afresh, and again by the frame that comes with the
        // new showing, as if nobody had moved it.
        Sequence{"MovedHiddenAndShownIsPlacedAgainByItsFrame",
                 std::string(kPlacedAt30_40) + "hidden\nframe 0 0 0 0\nplace 404 459\nexpect asked 310 154 404 459\n"
                 "geometry 310 154 404 459\nexposed 1\nframe 1 20 1 1\nexpect asked 310 164 404 459\n"
                 "expect untouched\n"},
        // An answer to an ask a state overtook, heard after the window is back: the latest ask is
        // made again, by that very report (a busy game may hear nothing else), and each time.
        Sequence{"AnOvertakenAnswerAsksTheLatestAgain",
                 "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\ngeometry 310 164 404 459\n"
                 "exposed 1\ngeometry 30 40 404 459\n"
                 "geometry 30 40 404 727\ngeometry 30 20 404 727\nstate maximised\nstate normal\n"
                 "expect asked 30 40 404 459\ngeometry 30 20 404 459\nexpect asked 30 40 404 459\n"
                 "geometry 30 20 404 459\nexpect asked 30 40 404 459\n"
                 "geometry 30 40 404 459\nexpect own 30 40 404 459\n"},
        // A work area that changes after the window is shown (a taskbar that comes later) places it
        // again until somebody moves it; once moved, a new work area leaves it where it was put.
        Sequence{"ALaterWorkAreaPlacesAgainUntilAMove",
                 "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\ngeometry 310 164 404 459\n"
                 "exposed 1\nexpect landed\nworkarea 0 0 1024 742\nexpect asked 310 151 404 459\n"
                 "geometry 310 151 404 459\nexpect landed\nexpect untouched\ngeometry 30 40 404 459\n"
                 "workarea 0 0 1024 700\nexpect asked nothing\nexpect own 30 40 404 459\n"},
        // A place asked for just before a state (the window placed again on a smaller work area)
        // and carried out only after the window is back from it: no place of the window's, which
        // is sent back to where it left the state.
        Sequence{"AnAskAStateOvertookIsNoPlaceOfItsOwn",
                 "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\ngeometry 310 164 404 459\n"
                 "exposed 1\nexpect landed\nworkarea 0 0 1024 742\nexpect asked 310 151 404 459\n"
                 "state maximised\ngeometry 0 19 1024 723\nstate normal\nexpect last-ask 310 164 404 459\n"
                 "geometry 310 164 404 459\nexpect own 310 164 404 459\n"
                 "geometry 310 151 404 459\nexpect asked 310 164 404 459\nexpect own 310 164 404 459\n"},
        // A frame that changes before anybody moved the window places it again by that frame.
        Sequence{"ANewFrameBeforeAMovePlacesAgain",
                 "own 404 459\nworkarea 0 0 1024 768\nplace 404 459\nframe 1 20 1 1\ngeometry 310 164 404 459\n"
                 "exposed 1\nexpect landed\nexpect untouched\nframe 11 40 11 11\nexpect last-ask 310 169 404 459\n"}),
    [](const testing::TestParamInfo<Sequence>& info) { return info.param.name; });

} // namespace
