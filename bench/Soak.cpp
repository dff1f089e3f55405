// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Soak of both boards' rules: a million random events each from a printed seed, checking the
// boards' invariants after every event; then events through the real windows on Qt's offscreen
// platform. Prints events per second, or the seed and event number of the first broken invariant.
//
// usage: soak [--seed N] [--events N] [--window-events N]
// SLIDEGAME_TEST_SEED, when set, replaces the seed, so a failing test run can be repeated.
#include "core/NumberedBoard.h"
#include "core/OpeningArrangements.h"
#include "core/PictureBoard.h"
#include "ui/startup/StartUp.h"
#include "ui/style/StyleManager.h"
#include "ui/forms/TForm1.h"
#include "ui/forms/TForm2.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using slide::Corner;

// The defaults stand for options not given on the command line. Each soak seeds its own engine
// from the same seed, so one number repeats the whole run.
struct Options {
    std::uint64_t seed = std::random_device{}();
    long events = 1'000'000;
    long windowEvents = 10'000;
};

// Exactly one empty slot, and every tile on a slot corner.
std::optional<std::string> pictureBoardBroken(const slide::PictureBoard& board)
{
    // Each comparison adds 0 or 1, so the sum counts the slots that hold no tile.
    int empty = 0;
    for (int slot = 1; slot <= 16; ++slot)
        empty += board.tileInSlot(slot) == 0;
    if (empty != 1)
        return std::to_string(empty) + " empty slots";
    // Together with the single empty slot this also rules out stacked tiles: two tiles on one
    // corner would leave two slots empty.
    for (int tile = 1; tile <= 15; ++tile) {
        const Corner c = board.position(tile);
        // Left 204, top 103 passes: 200 and 100 are whole hundreds, so column 3, row 2. Left 54
        // leaves 50 and fails. The range tests are needed as well, since left -96 would also leave
        // no remainder.
        const bool onCorner = c.left >= 4 && c.left <= 304 && (c.left - 4) % 100 == 0 && c.top >= 3 && c.top <= 303
            && (c.top - 3) % 100 == 0;
        if (!onCorner)
            return "tile " + std::to_string(tile) + " off the slot corners";
    }
    return std::nullopt;
}

// Cells hold 0 … 15 once each (after a game start); with no step pending every control stands
// where the grid says.
std::optional<std::string> numberedBoardBroken(const slide::NumberedBoard& board, bool started,
                                               const std::array<Corner, 16>& controls)
{
    // Before the first game start the cell values are not judged. Afterwards they are, even while
    // a step is pending.
    if (started) {
        std::array<int, 16> seen{};
        for (int y = 1; y <= 4; ++y)
            for (int x = 1; x <= 4; ++x) {
                const int v = board.cell(x, y);
                // The range test comes first so that v is a valid index. seen[v]++ yields the old
                // count: 0 at the first sighting, 1 at a repeat. Sixteen cells without a repeat
                // must hold all sixteen values.
                if (v < 0 || v > 15 || seen[v]++)
                    return "cell values are not 0 … 15 once each";
            }
    }
    if (board.timerEnabled())
        return std::nullopt;
    // Cell value 0 has no control to compare. Tile n is looked up at index n - 1.
    for (int y = 1; y <= 4; ++y)
        for (int x = 1; x <= 4; ++x)
            if (const int tile = board.cell(x, y); tile > 0 && controls[tile - 1] != slide::numbered::cellCorner(x, y))
                return "tile " + std::to_string(tile) + " stands away from its cell";
    return std::nullopt;
}

std::array<Corner, 16> controlsOf(const slide::NumberedBoard& board)
{
    std::array<Corner, 16> controls;
    for (int tile = 1; tile <= 16; ++tile)
        controls[tile - 1] = board.tilePosition(tile);
    return controls;
}

// True means broken, so callers stop on it. Events count from 0: "after event 0" is the first one.
bool report(const char* what, std::uint64_t seed, long event, const std::optional<std::string>& broken)
{
    if (!broken)
        return false;
    std::printf("%s: BROKEN after event %ld (seed %llu): %s\n", what, event, static_cast<unsigned long long>(seed),
                broken->c_str());
    return true;
}

void printRate(const char* what, long events, Clock::time_point start)
{
    // The checks run inside the timed loops, so the rate covers them as well as the moves.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%-16s %9ld events  %12.0f events/s\n", what, events, events / seconds);
}

bool soakPictureBoard(const Options& options)
{
    std::mt19937_64 events(options.seed);
    slide::PictureBoard board;
    // This takes the engine's first number and picks arrangement 0, 1 or 2. Adding or reordering
    // draws changes what an already printed seed replays.
    slide::dealArrangement(board, static_cast<int>(events() % 3));
    const auto start = Clock::now();
    for (long event = 0; event < options.events; ++event) {
        const int slot = static_cast<int>(events() % 16) + 1; // a click on any slot, the blank included
        if (const int tile = board.tileInSlot(slot); tile != 0)
            board.moveTile(tile);
        if (report("picture board", options.seed, event, pictureBoardBroken(board)))
            return false;
    }
    printRate("picture board", options.events, start);
    return true;
}

bool soakNumberedBoard(const Options& options)
{
    std::mt19937_64 events(options.seed);
    // Game starts draw from the same engine as the events, held by reference, so the seed fixes
    // both.
    slide::ClockSeededRandom random([&events] { return events(); });
    slide::NumberedBoard board;
    bool started = false;
    const auto start = Clock::now();
    for (long event = 0; event < options.events; ++event) {
        // Of 64 kinds, 1 starts a game, 23 are ticks and 40 are clicks. Clicks and ticks may come
        // before the first start.
        const auto kind = events() % 64;
        if (kind == 0) {
            board.gameStart(random);
            started = true;
        } else if (kind < 24) {
            if (board.timerEnabled()) // the timer ticks only while it is enabled
                board.tick();
        } else {
            board.click(static_cast<int>(events() % 16) + 1);
        }
        if (report("numbered board", options.seed, event, numberedBoardBroken(board, started, controlsOf(board))))
            return false;
    }
    printRate("numbered board", options.events, start);
    return true;
}

// Clicks through the native windows, game starts from the menu and real timer ticks.
bool soakWindows(const Options& options)
{
    std::mt19937_64 events(options.seed);
    slide::ClockSeededRandom pictureRandom([&events] { return events(); });
    slide::ClockSeededRandom numberedRandom([&events] { return events(); });
    StartUp::createForms(pictureRandom, numberedRandom);
    Form1->show(); // so that clicks reach it through its window
    if (!QTest::qWaitForWindowExposed(Form2) || !QTest::qWaitForWindowExposed(Form1)) {
        std::puts("windows: not exposed");
        return false;
    }
    bool started = false;
    bool ok = true;
    const auto start = Clock::now();
    for (long event = 0; event < options.windowEvents && ok; ++event) {
        // Of 32 kinds, 12 click the picture board, 1 starts a numbered game, 7 wait and 12 click
        // the numbered board.
        const auto kind = events() % 32;
        const int slot = static_cast<int>(events() % 16);
        if (kind < 12) {
            // Slot counts from 0 here. Slot 6 is column 2, row 1, giving (254, 153) in the client
            // area, the middle of that slot. mapTo turns it into the form's coordinates, which the
            // click on its window needs.
            const QPoint at = Form2->client()->mapTo(Form2, QPoint(4 + 100 * (slot % 4) + 50, 3 + 100 * (slot / 4) + 50));
            QTest::mouseClick(Form2->windowHandle(), Qt::LeftButton, {}, at, 1000);
        } else if (kind == 12) {
            Form1->N1->trigger();
            started = true;
        } else if (kind < 20) {
            QTest::qWait(static_cast<int>(events() % 60)); // lets the step timer tick, or not
        } else {
            const QPoint at = Form1->client()->mapTo(Form1, QPoint(2 + 100 * (slot % 4) + 49, 2 + 100 * (slot / 4) + 49));
            QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, at, 1000);
        }
        // A board rebuilt from where the image widgets stand, so the rules' own check judges what
        // is on screen.
        slide::PictureBoard shownPicture;
        for (int tile = 1; tile <= 15; ++tile)
            shownPicture.setPosition(tile, {Form2->Image(tile)->x(), Form2->Image(tile)->y()});
        // Positions come from the widgets but cells and timer from the form's board, so a control
        // out of step with its board is caught.
        std::array<Corner, 16> shownNumbered;
        for (int tile = 1; tile <= 16; ++tile)
            shownNumbered[tile - 1] = {Form1->img(tile)->x(), Form1->img(tile)->y()};
        ok = !report("windows", options.seed, event, pictureBoardBroken(shownPicture))
            && !report("windows", options.seed, event, numberedBoardBroken(Form1->board(), started, shownNumbered));
    }
    // This rate includes the random waits, so it does not compare with the two board rates.
    if (ok)
        printRate("windows", options.windowEvents, start);
    // Reached after a broken invariant too, because the loop ends through its condition.
    StartUp::destroyForms();
    return ok;
}

Options parse(int argc, char* argv[])
{
    Options options;
    // Arguments are read in name and value pairs. An unknown name is passed over with its value,
    // and a last name without a value is not read.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--seed"))
            options.seed = std::stoull(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--events"))
            options.events = std::stol(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--window-events"))
            options.windowEvents = std::stol(argv[i + 1]);
    }
    // Read after the arguments so that it wins over --seed; an empty value counts as unset.
    if (const char* seed = std::getenv("SLIDEGAME_TEST_SEED"); seed && *seed)
        options.seed = std::stoull(seed);
    return options;
}

} // namespace

int main(int argc, char* argv[])
{
    const Options options = parse(argc, argv);
    std::printf("soak seed %llu\n", static_cast<unsigned long long>(options.seed));
    // A broken board ends the soak: && skips the later stages, and the exit status becomes 1.
    bool ok = soakPictureBoard(options) && soakNumberedBoard(options);

    // Must be set before QApplication is constructed, which is when Qt chooses its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StartUp::prepareApplication();
    StyleManager::trySetStyle(QStringLiteral("Cyan Night"), false);
    ok = ok && soakWindows(options);
    std::fflush(stdout);
    return ok ? 0 : 1;
}
