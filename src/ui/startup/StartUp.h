// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The program's start-up: the look, then the two windows in their fixed order.
#pragma once

#include "core/RandomSource.h"

#include <functional>

namespace StartUp {

// Application-wide settings: names, version, font.
void prepareApplication();

// The program's icon on its windows, for the taskbar and the window manager. Reading it takes
// Qt's list of picture formats, so the window is drawn first.
void showIcon();

// Whether some installed font has the captions' Japanese glyphs; without one they show as boxes.
bool captionsCanShow();

// The one line that tells the player so, naming packages that bring such a font.
inline constexpr const char* kNoCaptionFontLine =
    "slidegame: no installed font has Japanese glyphs, so the captions will show as boxes; "
    "install one, such as Debian's fonts-vlgothic or fonts-noto-cjk";

// Creates the picture board window, deals it and shows it centred; it becomes the main window and
// closing it ends the program. Then creates the numbered board window and keeps it hidden.
void createForms(slide::RandomSource& pictureRandom, slide::RandomSource& numberedRandom);

// Runs `action` once the picture board window has first been drawn on the screen: for what
// start-up need not wait for.
void afterFirstPaint(std::function<void()> action);

// Destroys both windows, the numbered board's first.
void destroyForms();

} // namespace StartUp
