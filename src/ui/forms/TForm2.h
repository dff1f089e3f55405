// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board window, the program's main window: fifteen picture tiles, the menu
// "ファイル" > "閉じる" and the button that opens the web page.
#pragma once

#include "core/PictureBoardGame.h"
#include "core/RandomSource.h"
#include "ui/tiles/TileImage.h"

#include <QMainWindow>
#include <QRect>

#include <array>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;

class TForm2 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = slide::picture::kClientWidth;
    static constexpr int kClientHeight = slide::picture::kClientHeight;
    // Button1's place under the board
    static constexpr QRect kButtonRect{slide::picture::kButtonRect.left, slide::picture::kButtonRect.top,
                                       slide::picture::kButtonRect.width, slide::picture::kButtonRect.height};

    explicit TForm2(slide::RandomSource& random, QWidget* parent = nullptr);

    // Deals the opening arrangement; runs once, before the window is first shown.
    void FormCreate();
    void ImageClick(int tile);
    void Button1Click();
    void N2Click();

    // Shows the window modally; a window already on screen cannot be made modal.
    int ShowModal();

    TileImage* Image(int tile) const { return images_.at(tile); }
    QWidget* client() const { return centralWidget(); }
    const slide::PictureBoard& board() const { return game_.board(); }
    int arrangement() const { return lselect; }

    QPushButton* Button1 = nullptr; // "お気軽にどうぞ。": opens the web page
    QMenuBar* MainMenu1 = nullptr;  // the menu bar
    QMenu* N1 = nullptr;            // "ファイル"
    QAction* N2 = nullptr;          // "閉じる": closes the window and ends the program

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void showBoard();
    void showPictures();

    slide::RandomSource& random_; // chooses the opening arrangement
    slide::PictureBoardGame game_; // where the fifteen tiles stand, and the view of them
    QWidget* boardArea_ = nullptr; // the grouping that holds the tiles, described by its empty slot
    std::array<TileImage*, slide::picture::kTileCount + 1> images_{}; // Image1 … Image15, the picture tiles
    int lselect = 0;               // the opening arrangement dealt, 0, 1 or 2
    int pictureScale_ = 0;         // the tile pictures shown: 1 for 98 pixels, 2 for 196
    bool screenWatched_ = false;   // whether a change of screen reloads the pictures
    bool failureBoxUp_ = false;    // the box saying the page could not be opened is on screen
};

extern TForm2* Form2;
