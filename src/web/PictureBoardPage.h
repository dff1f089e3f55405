// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board window in the browser: the page's markup is its fixed description, the
// handlers hand clicks to the board's rules and put the tiles where the rules say.
#pragma once

#include "core/PictureBoard.h"
#include "core/RandomSource.h"

#include <emscripten/val.h>

#include <vector>

class PictureBoardPage {
public:
    explicit PictureBoardPage(slide::RandomSource& random);

    // Deals one of the three opening arrangements onto a fresh board and shows the window once
    // its pictures are ready, so it never appears half-drawn.
    void FormCreate();
    void ImageClick(int tile);
    // Opens the web page in a new tab, or says in the error box that the browser refused.
    void Button1Click();
    // "閉じる": the window goes and the page says that the game has ended.
    void N2Click();

    void openMenu(bool open);
    bool menuOpen() const { return menuOpen_; }
    void closeErrorBox();
    // Shows the window once its pictures are decoded.
    void reveal();

private:
    emscripten::val element(const char* id) const;
    void layOut();
    void showBoard();
    void showErrorBox(const std::string& text);

    slide::RandomSource& random_;
    slide::PictureBoard board_;
    int lselect = 0;          // the opening arrangement dealt, 0, 1 or 2
    bool menuOpen_ = false;   // "ファイル" is dropped down
    emscripten::val document_;
    std::vector<emscripten::val> images_; // Image1 … Image15 at 1 … 15
};
