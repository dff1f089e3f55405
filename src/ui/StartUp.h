// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The program's start-up: the look, then the two windows in their fixed order.
#pragma once

#include "core/RandomSource.h"

namespace StartUp {

// Application-wide settings: names, version, icon, font.
void prepareApplication();

// Whether some installed font has the captions' Japanese glyphs; without one they show as boxes.
bool captionsCanShow();

// The one line that tells the player so, naming packages that bring such a font.
inline constexpr const char* kNoCaptionFontLine =
    "slidegame: no installed font has Japanese glyphs, so the captions will show as boxes; "
    "install one, such as Debian's fonts-vlgothic or fonts-noto-cjk";

// Creates the picture board window, deals it and shows it centred; it becomes the main window and
// closing it ends the program. Then creates the numbered board window and keeps it hidden.
void createForms(slide::RandomSource& pictureRandom, slide::RandomSource& numberedRandom);

// Destroys both windows, the numbered board's first.
void destroyForms();

} // namespace StartUp
