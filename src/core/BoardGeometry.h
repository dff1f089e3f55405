// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Pixel geometry shared by the two boards: corners on a 100-pixel pitch, and the rows and
// columns they stand for.
#pragma once

namespace slide {

struct Corner {
    int left = 0;
    int top = 0;
    friend bool operator==(const Corner&, const Corner&) = default;
};

// A place on a board as a player names it: row and column, both counted from 1 at the top left.
struct Place {
    int row = 0;
    int column = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr int kPitch = 100;
inline constexpr int kColumns = 4; // both boards are 4 × 4
inline constexpr int kRows = 4;

namespace picture {
inline constexpr int kTileCount = 15;
inline constexpr int kSlotCount = kColumns * kRows;
inline constexpr int kOriginLeft = 4;
inline constexpr int kOriginTop = 3;
inline constexpr int kTileControlSize = 100; // a picture tile's clickable square, one pitch
inline constexpr int kPictureSize = 98;       // its picture; the last two rows and columns show the gaps
inline constexpr int kBoardBottom = kOriginTop + kRows * kPitch; // 403, where the board's slots end

// The window's client area as designed, and the button under the board in it.
inline constexpr int kClientWidth = 404;
inline constexpr int kClientHeight = 441;
inline constexpr Rect kButtonRect{3, 405, 400, 36};

// Slot 1 … 16 in reading order.
constexpr Corner slotCorner(int slot)
{
    return {kOriginLeft + kPitch * ((slot - 1) % kColumns), kOriginTop + kPitch * ((slot - 1) / kColumns)};
}

constexpr Place slotPlace(int slot)
{
    return {(slot - 1) / kColumns + 1, (slot - 1) % kColumns + 1};
}

// The slot whose corner this is, 1 … 16; 0 for any other point.
constexpr int slotOf(Corner corner)
{
    const int dx = corner.left - kOriginLeft;
    const int dy = corner.top - kOriginTop;
    if (dx < 0 || dy < 0 || dx % kPitch != 0 || dy % kPitch != 0 || dx / kPitch >= kColumns || dy / kPitch >= kRows)
        return 0;
    return dy / kPitch * kColumns + dx / kPitch + 1;
}
} // namespace picture

namespace numbered {
inline constexpr int kNumberedTileCount = 15; // tiles 1 … 15 carry numbers and move
inline constexpr int kWordTile = 16;           // tile 16 carries a word; the first game start hides it
inline constexpr int kTileControlCount = 16;
inline constexpr int kOrigin = 2;
inline constexpr int kDrawnTileSize = 98; // a numbered tile's drawn square; 2-pixel gaps around it
inline constexpr int kClientSize = 402;

// Board cell (x, y), both 1 … 4.
constexpr Corner cellCorner(int x, int y)
{
    return {(x - 1) * kPitch + kOrigin, (y - 1) * kPitch + kOrigin};
}

// The cell in which a control with this corner stands: row y, column x. A control stepped off
// the board gets a row or column outside 1 … 4.
constexpr Place cellOf(Corner corner)
{
    const auto cellIndex = [](int pixels) {
        const int offset = pixels - kOrigin;
        return (offset >= 0 ? offset / kPitch : (offset - kPitch + 1) / kPitch) + 1;
    };
    return {cellIndex(corner.top), cellIndex(corner.left)};
}

// Where tile i (1 … 16) stands before the first game start.
constexpr Corner homeCorner(int i)
{
    return cellCorner((i - 1) % kColumns + 1, (i - 1) / kColumns + 1);
}
} // namespace numbered

} // namespace slide
