// The program's start-up: the look, then the two windows in their fixed order.
#pragma once

#include "core/RandomSource.h"

namespace StartUp {

// Application-wide settings: names, version, icon, font.
void prepareApplication();

// Creates the picture board window, deals it and shows it centred; it becomes the main window and
// closing it ends the program. Then creates the numbered board window and keeps it hidden.
void createForms(slide::RandomSource& pictureRandom, slide::RandomSource& numberedRandom);

// Destroys both windows, the numbered board's first.
void destroyForms();

} // namespace StartUp
