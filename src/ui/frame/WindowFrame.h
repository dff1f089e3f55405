// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// A window's place and size kept by the frame rules: what the window system reports goes in.
#pragma once

#include "ui/frame/FrameRules.h"

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>


class QScreen;
class QWidget;

// Feeds the window's reports to its FrameRules, in the order they arrive, and carries out what
// the rules ask once the report at hand has been handled. One per window, made on first use.
class WindowFrame : public QObject, public QAbstractNativeEventFilter {
public:
    static WindowFrame* of(QWidget* window);

    // The window keeps the size its layout gives it.
    void keepOwnSize();
    // Places the window now (it is about to be shown, or shown again), and again by its frame.
    void place();

    const FrameRules& rules() const { return rules_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowFrame(QWidget* window);
    ~WindowFrame() override;

    void watchHandle();
    void watchScreen(QScreen* screen);
    // Brings what the rules know of the surroundings up to date: the fixed size, the work area
    // and the frame's margins, each reported once it changes.
    void syncSurroundings();
    void feedState(FrameRules::State state);
    void handle(const FrameRules::Ask& ask);
    void carryOut();
    QSize ownSizeNow() const;

    QPointer<QWidget> window_;
    bool watchingScreens_ = false;
    QMetaObject::Connection screenWatch_;
    FrameRules rules_;
    bool keepsOwnSize_ = false;
    QRect reported_;      // the client geometry last reported, from the move and resize events
    QSize ownFed_;
    QRect availableFed_;
    QMargins marginsFed_;
    FrameRules::Ask pending_; // asked, to be carried out after the current report
    bool scheduled_ = false;
    bool awaitingFrame_ = false; // Wayland: a state to undo once its frame has been drawn
    bool frameDrawn_ = false;    // Wayland: that frame has been drawn and committed
    FrameRules::State stateFed_ = FrameRules::State::Normal;
    bool readsX11State_ = false; // X11: the state is the window manager's own word, not Qt's
};
