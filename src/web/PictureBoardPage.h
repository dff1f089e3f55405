// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board window in the browser: the page's markup and its start-up script draw it,
// dealt; the handlers hand presses to the board's rules and put the tiles where the rules say.
#pragma once

#include "core/PictureBoardGame.h"
#include "core/RandomSource.h"

#include <emscripten/val.h>

#include <string>
#include <vector>

class PictureBoardPage {
public:
    explicit PictureBoardPage(slide::RandomSource& random);

    // Deals one of the three opening arrangements onto a fresh board and shows the window. The
    // first deal is the one the page has drawn already (the random source gives the page's draw).
    void FormCreate();
    // Moves the tile by the board's rule and tells a screen reader what the press did.
    void ImageClick(int tile);
    // "閉じる": the window goes and the page says that the game has ended.
    void N2Click();

    void openMenu(bool open);
    bool menuOpen() const { return menuOpen_; }
    // Closes the menu, however it is left, and gives the keyboard back to the button.
    void leaveMenu();

private:
    emscripten::val element(const char* id) const;
    void reveal();
    void showBoard();
    void announce(const std::string& text);
    void focusButton();

    slide::RandomSource& random_;
    slide::PictureBoardGame game_; // where the fifteen tiles stand, and the view of them
    int lselect = 0;          // the opening arrangement dealt, 0, 1 or 2
    bool dealt_ = false;      // a deal has been made since the page was read
    bool menuOpen_ = false;   // "ファイル" is dropped down
    std::string announced_;   // the live region's last words
    emscripten::val document_;
    emscripten::val form_;                // the window, Form2
    std::vector<emscripten::val> images_; // Image1 … Image15 at 1 … 15
};
