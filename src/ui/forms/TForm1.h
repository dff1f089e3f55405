// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The numbered board window: sixteen drawn tiles on a cell grid, a random deal and a tile step
// driven by the window's timer. Start-up builds it and keeps it hidden.
#pragma once

#include "core/NumberedBoard.h"
#include "core/RandomSource.h"
#include "ui/forms/FormTimer.h"
#include "ui/tiles/TileImage.h"

#include <QMainWindow>

#include <array>

class QAction;
class QMenuBar;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kStepIntervalMs = 50;
    static constexpr int kNumberPoints = 40; // the numbers' font size
    static constexpr int kWordPoints = 15;   // "MIRVAK", smaller
    static constexpr QSize kDesignedClientSize{673, 548}; // before creation sets the real size

    explicit TForm1(slide::RandomSource& random, QWidget* parent = nullptr);

    // Sizes the window and builds and draws its sixteen tiles.
    void FormCreate();
    void N1Click();
    void N3Click();
    void ImgClick(TileImage* sender);
    void Timer1Timer();

    TileImage* img(int tile) const { return img_.at(tile); }
    QWidget* client() const { return centralWidget(); }
    const slide::NumberedBoard& board() const { return board_; }
    // The colour the window asks for; the applied style may paint its own instead.
    QColor color() const { return color_; }

    FormTimer* Timer1 = nullptr;   // the 50 ms step timer; enabled while a step is pending
    QMenuBar* MainMenu1 = nullptr; // the menu bar
    QAction* N1 = nullptr;         // "ゲーム開始": deals a new game
    QAction* N2 = nullptr;         // "ゲーム終了": no action
    QAction* N3 = nullptr;         // "試し": shows the picture board modally

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setClientSize(int width, int height);
    void setColor(const QColor& color);
    void drawTile(TileImage* tile, const QString& text, int points, QImage& scratch);
    void showBoard();

    slide::RandomSource& random_; // the deal's random source
    slide::NumberedBoard board_;   // the cell grid, the pending step and the timer's flag
    std::array<TileImage*, slide::numbered::kTileControlCount + 1> img_{}; // img[1 … 16], the drawn tiles
    QColor color_;                 // the colour the window asks for
};

extern TForm1* Form1;
