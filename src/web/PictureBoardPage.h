// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board window in the browser: the page's markup is its fixed description, the
// handlers hand clicks to the board's rules and put the tiles where the rules say.
#pragma once

#include "core/PictureBoard.h"
#include "core/RandomSource.h"

#include <emscripten/val.h>

#include <string>
#include <vector>

class PictureBoardPage {
public:
    explicit PictureBoardPage(slide::RandomSource& random);

    // Deals one of the three opening arrangements onto a fresh board and shows the window at
    // once: a tile whose picture has not arrived is drawn plainly with its number meanwhile.
    void FormCreate();
    // Moves the tile by the board's rule and tells a screen reader what the press did.
    void ImageClick(int tile);
    // Opens the web page in a new tab, or says in the error box that the browser refused.
    void Button1Click();
    // "閉じる": the window goes and the page says that the game has ended.
    void N2Click();

    void openMenu(bool open);
    bool menuOpen() const { return menuOpen_; }
    // Closes the menu, however it is left, and gives the keyboard back to the button.
    void leaveMenu();
    void closeErrorBox();
    // Places the window in the page's viewport: centred on whole device pixels, 1:1 where it
    // fits, scaled down as a whole where it does not. Again after every change of the viewport.
    void fitToScreen();

private:
    emscripten::val element(const char* id) const;
    void layOut();
    void reveal();
    void showBoard();
    int emptySlot() const;
    void announce(const std::string& text);
    void focusButton();
    void showErrorBox(const std::string& text);

    slide::RandomSource& random_;
    slide::PictureBoard board_;
    int lselect = 0;          // the opening arrangement dealt, 0, 1 or 2
    bool menuOpen_ = false;   // "ファイル" is dropped down
    std::string announced_;   // the live region's last words
    emscripten::val document_;
    emscripten::val form_;                // the window, Form2
    std::vector<emscripten::val> images_; // Image1 … Image15 at 1 … 15
};
