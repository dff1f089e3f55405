// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Where a window stands and what size it keeps, decided from what the window system reports.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <deque>
#include <optional>

// The rules of a window's place and size, free of any window. The window system's reports come
// in, one at a time and in the order it sent them; each answer says what to ask of it. Nothing
// here looks at a clock: whose move a place was is told by the window's size (its own or not),
// its state, and what came before.
//
// Placement: the window is centred on the work area by its outer size, the frame included, or
// put at its corner where it does not fit, and placed again whenever the frame or the work area
// changes, until somebody moves it. A move stays, but the title bar is kept within reach.
//
// Own size (a window of fixed size): a resize from outside is undone where the window stands,
// and a maximised or full-screen state is undone, the window returning to its last place of its
// own. A size that is not the window's own, without such a state, is held as provisional: it may
// be a window manager on its way into a state it tells of only after (fluxbox), or a move that
// also resized. The place is the window's own once the window is back at its own size with no
// state having come in between.
class FrameRules {
public:
    enum class State { Normal, Maximised, FullScreen, Minimised };

    // What to ask of the window system: a client geometry, a return to the normal state, or both.
    struct Ask {
        std::optional<QRect> geometry;
        bool normalState = false;
        bool operator==(const Ask&) const = default;
    };

    // compositorPlaces: a Wayland compositor, which places windows itself, tells no positions,
    // and gives a window its size back after a state only by its own next configuration.
    explicit FrameRules(bool compositorPlaces = false) : compositorPlaces_(compositorPlaces) {}

    // The frame's top-left corner for a frame of that size on that work area.
    static QPoint frameTopLeft(const QRect& available, const QSize& frame);

    // The window's fixed size (none: the window may take any size).
    Ask ownSize(const QSize& own);
    // The window is about to be shown, or shown again: it is placed afresh, by the frame and
    // work area known now, at that size.
    Ask place(const QSize& size);
    Ask hidden();
    Ask workArea(const QRect& available);
    Ask frame(const QMargins& margins);
    // Put into a frame, or taken out of one: the places reported while the window manager frames
    // the window are its own, until the placement has landed again.
    Ask reframed();
    Ask exposed(bool onScreen);
    Ask state(State state);
    Ask geometry(const QRect& client);

    QRect ownPlace() const { return ownPlace_; }
    bool landed() const { return landed_; }
    State currentState() const { return state_; }
    bool touched() const { return touched_; }

private:
    Ask decide();
    // Notes a geometry asked for; one asked already and not yet answered is not asked again,
    // unless `again`.
    Ask asked(Ask ask, bool again = false);
    // The frame a window manager had put around the window is gone: it is taking the window
    // into a state without one (fluxbox's full screen), and the places meanwhile are its own.
    bool unframed() const { return framed_ && margins_.isNull(); }
    Ask keepOwnSize();
    Ask keepPlace();
    Ask placeByFrame(const QSize& size);
    bool enlarged() const { return state_ == State::Maximised || state_ == State::FullScreen; }
    bool isFixed() const { return !own_.isEmpty(); }
    QPoint withTitleBarIn(const QRect& frame) const;

    static constexpr int kTitleBarReach = 40; // pixels of title bar that stay on the screen to grab

    const bool compositorPlaces_;
    QSize own_;
    QRect available_;
    QMargins margins_;
    QRect client_; // as last reported
    State state_ = State::Normal;
    bool exposed_ = false;
    bool shown_ = false;
    bool framed_ = false; // a window manager has put a frame around it since it was shown

    // The geometries asked for and not yet reported, oldest first, and the latest ask. A window
    // manager may answer late and out of order: fluxbox answers the asks made while it stretched
    // the window on its way into a state only after the window is back from it, and passes through
    // the same places itself on the way back. A report of an ask that a state overtook is no move
    // of anybody's, and the latest ask is made again; such asks are kept until somebody moves the
    // window.
    struct Unanswered {
        QRect geometry;
        bool overtaken = false; // a state came after it
    };
    std::deque<Unanswered> unanswered_;
    QRect latestAsk_;
    static constexpr std::size_t kUnansweredKept = 16;

    // Placement.
    bool placed_ = false;  // asked to place since it was last shown
    QMargins placedWith_;
    QRect placedOn_;
    QPoint placedAt_;      // where the frame was asked to go
    bool landed_ = false;  // the frame has been seen on the screen where it was asked to go
    bool touched_ = false; // moved by somebody since

    // Own size.
    QRect ownPlace_;          // the last place of its own: at its own size, in the normal state
    bool undoing_ = false;    // a maximised or full-screen state is being undone
    // Reported back at its own place and size during the undo, though the state's end is still to
    // be told: a window manager's reports of one batch may reach the rules before the state they
    // followed (the state is fed after the batch's places), and a place at its own size after
    // that is somebody's move made once the window was back.
    bool backHome_ = false;
    // A place whose title bar was out of reach, and the window asked back into reach, with the
    // answer still to come: not yet a place of its own. A state that overtakes that ask was on
    // its way when the place came (openbox's full screen puts the window at the screen's corner
    // first, and the frame's removal with it may be heard after), so the undo returns to the
    // place before it.
    bool reachAsked_ = false;
    QRect ownPlaceBefore_;
    bool provisional_ = false; // at another size with no state: whose move it was is not yet known
};
