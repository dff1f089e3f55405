// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// A window's place and size from the window system's reports, in their order.
#include "ui/frame/FrameRules.h"

#include <algorithm>

QPoint FrameRules::frameTopLeft(const QRect& available, const QSize& frame)
{
    if (frame.width() > available.width() || frame.height() > available.height())
        return available.topLeft();
    return available.topLeft()
        + QPoint((available.width() - frame.width()) / 2, (available.height() - frame.height()) / 2);
}

FrameRules::Ask FrameRules::asked(Ask ask, bool again)
{
    if (!ask.geometry)
        return ask;
    // Asked already and not yet answered, with no state since: the answer is on its way. (An ask
    // a state overtook may never have been made.)
    const bool onItsWay = std::any_of(unanswered_.begin(), unanswered_.end(), [this](const Unanswered& entry) {
        return entry.geometry == latestAsk_ && !entry.overtaken;
    });
    if (!again && *ask.geometry == latestAsk_ && onItsWay) {
        ask.geometry.reset();
        return ask;
    }
    latestAsk_ = *ask.geometry;
    unanswered_.push_back({latestAsk_, false});
    if (unanswered_.size() > kUnansweredKept)
        unanswered_.pop_front();
    return ask;
}

FrameRules::Ask FrameRules::ownSize(const QSize& own)
{
    own_ = own;
    return asked(decide());
}

FrameRules::Ask FrameRules::place(const QSize& size)
{
    shown_ = true;
    touched_ = false;
    return asked(placeByFrame(size));
}

FrameRules::Ask FrameRules::placeByFrame(const QSize& size)
{
    placed_ = true;
    placedWith_ = margins_;
    placedOn_ = available_;
    placedAt_ = frameTopLeft(available_, size.grownBy(margins_));
    landed_ = false;
    Ask ask;
    ask.geometry = QRect(placedAt_ + QPoint(margins_.left(), margins_.top()), size);
    return ask;
}

FrameRules::Ask FrameRules::hidden()
{
    shown_ = false;
    exposed_ = false;
    framed_ = false;
    return {};
}

FrameRules::Ask FrameRules::workArea(const QRect& available)
{
    available_ = available;
    return asked(decide());
}

FrameRules::Ask FrameRules::frame(const QMargins& margins)
{
    margins_ = margins;
    if (shown_ && !margins.isNull())
        framed_ = true;
    return asked(decide());
}

FrameRules::Ask FrameRules::reframed()
{
    landed_ = false;
    return asked(decide());
}

FrameRules::Ask FrameRules::exposed(bool onScreen)
{
    exposed_ = onScreen;
    return asked(decide());
}

FrameRules::Ask FrameRules::state(State state)
{
    state_ = state;
    if (isFixed()) {
        for (Unanswered& entry : unanswered_)
            entry.overtaken = true;
    }
    if (isFixed() && enlarged()) {
        // Whatever size came before was the way into this state: not the player's.
        undoing_ = true;
        backHome_ = false;
        provisional_ = false;
        if (reachAsked_) {
            reachAsked_ = false;
            ownPlace_ = ownPlaceBefore_;
        }
        Ask ask;
        ask.normalState = true;
        return ask;
    }
    return asked(decide());
}

FrameRules::Ask FrameRules::geometry(const QRect& client)
{
    client_ = client;
    if (undoing_ && client == ownPlace_)
        backHome_ = true;
    const auto answer = std::find_if(unanswered_.begin(), unanswered_.end(),
                                     [&](const Unanswered& entry) { return entry.geometry == client; });
    if (answer != unanswered_.end()) {
        // The answer to an ask a state overtook, or the window manager passing through the same
        // place on its way back (fluxbox does both): no move of anybody's, and the latest ask is
        // made again. Such asks stay until somebody moves the window.
        if (answer->overtaken && client != latestAsk_) {
            if (enlarged() || state_ == State::Minimised)
                return {};
            Ask ask;
            ask.geometry = latestAsk_;
            return asked(ask, true);
        }
        unanswered_.erase(answer);
        // Where it was last asked to be: the other asks before are answered or refused by now, but
        // for those a state overtook, whose answers may still come, and the same place asked again
        // (each ask has an answer of its own).
        if (client == latestAsk_)
            std::erase_if(unanswered_, [&](const Unanswered& entry) { return !entry.overtaken && entry.geometry != client; });
    } else if (client.size() == own_ && state_ == State::Normal && !undoing_) {
        // Somebody moved the window: what a state overtook before is over, and, once the window has
        // landed, the answers still to come to the asks before the move are no moves of anybody's:
        // the window is asked back here after each.
        std::erase_if(unanswered_, [](const Unanswered& entry) { return entry.overtaken; });
        if (landed_) {
            for (Unanswered& entry : unanswered_)
                entry.overtaken = true;
            latestAsk_ = client;
        }
    }
    return asked(decide());
}

FrameRules::Ask FrameRules::decide()
{
    if (!client_.isValid() || unframed())
        return {};
    if (isFixed()) {
        Ask ask = keepOwnSize();
        if (ask != Ask{} || undoing_ || provisional_)
            return ask;
    }
    return keepPlace();
}

FrameRules::Ask FrameRules::keepOwnSize()
{
    if (enlarged() || state_ == State::Minimised)
        return {};
    Ask ask;
    if (client_.size() != own_) {
        if (compositorPlaces_) {
            // The compositor gives the size back with its next configuration; a size asked for
            // before that would break the protocol.
            if (!undoing_)
                ask.geometry = QRect(client_.topLeft(), own_);
            return ask;
        }
        if (undoing_ && backHome_ && state_ == State::Normal) {
            // Back home before the state's end was told, and moved since, stretched on the way
            // (fluxbox): the move stands, at the window's own size.
            undoing_ = false;
        } else if (undoing_ && ownPlace_.isValid()) {
            ask.geometry = QRect(ownPlace_.topLeft(), own_);
            return ask;
        }
        // Stretched without a state: a state may still follow, or it was a move that also
        // resized. Either way the window takes its own size where it stands; the answer to that
        // tells which it was.
        provisional_ = ownPlace_.isValid();
        ask.geometry = QRect(client_.topLeft(), own_);
        return ask;
    }
    if (undoing_) {
        if (backHome_ && state_ == State::Normal) {
            // Back home before the state's end was told, and moved since: the move stands.
            undoing_ = false;
            provisional_ = false;
            ownPlace_ = client_;
            return ask;
        }
        if (!compositorPlaces_ && ownPlace_.isValid() && client_ != ownPlace_) {
            ask.geometry = ownPlace_;
            return ask;
        }
        undoing_ = false;
        provisional_ = false;
        return ask;
    }
    // Back at its own size with no state in between: a place of its own.
    provisional_ = false;
    if (client_ != ownPlace_) {
        if (!reachAsked_)
            ownPlaceBefore_ = ownPlace_;
        reachAsked_ = false;
    }
    ownPlace_ = client_;
    return ask;
}

FrameRules::Ask FrameRules::keepPlace()
{
    // A hidden window, or one in a state, is where its state puts it.
    if (!placed_ || !shown_ || compositorPlaces_ || state_ != State::Normal)
        return {};
    if (!touched_ && (margins_ != placedWith_ || available_ != placedOn_))
        return placeByFrame(client_.size());
    const QRect frame = client_.marginsAdded(margins_);
    if (frame.topLeft() == placedAt_) {
        // Only a window on the screen has landed: until it is mapped, its place is the one
        // asked for, not yet the window system's answer.
        if (exposed_)
            landed_ = true;
        return {};
    }
    // Until the placement has landed, another place is the window manager still framing the
    // window, or our own ask on its way: nobody's move. (A window manager may also never put it
    // there: icewm keeps a frame that does not fit with its bottom on the screen. The window is
    // then placed again by every new frame or work area, as one nobody has moved.)
    if (!landed_)
        return {};
    touched_ = true;
    Ask ask;
    if (const QPoint reachable = withTitleBarIn(frame); reachable != frame.topLeft()) {
        ask.geometry = QRect(reachable + QPoint(margins_.left(), margins_.top()), client_.size());
        reachAsked_ = isFixed();
    }
    return ask;
}

// The nearest frame position whose title bar lies in the work area: its top edge inside, and at
// least the frame's left corner or its width's worth inside from the left.
QPoint FrameRules::withTitleBarIn(const QRect& frame) const
{
    QPoint at = frame.topLeft();
    at.setY(std::clamp(at.y(), available_.top(), std::max(available_.top(), available_.bottom() - kTitleBarReach)));
    at.setX(std::clamp(at.x(), available_.left() - frame.width() + kTitleBarReach,
                       std::max(available_.left(), available_.right() - kTitleBarReach)));
    return at;
}
