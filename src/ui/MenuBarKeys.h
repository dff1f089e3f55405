// F10 puts the keyboard into a window's menu bar, as a lone Alt does, and takes it out again.
#pragma once

class QMenuBar;

namespace MenuBarKeys {

// Adds F10 to the menu bar's window.
void addF10(QMenuBar* menuBar);

} // namespace MenuBarKeys
