// Turns Qt's fatal "no platform plugin could be initialised" during start-up into one line on
// standard error and exit status 1, instead of an abort with a core dump.
#pragma once

namespace StartUpGuard {

// Holds back Qt's messages until release(); a fatal one ends the program with one line that
// names what failed and what to do.
void catchPlatformFailure();

// Hands messages back to Qt's own handler and prints what was held back.
void release();

} // namespace StartUpGuard
