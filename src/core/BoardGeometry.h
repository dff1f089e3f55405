// Pixel geometry shared by the two boards: corners on a 100-pixel pitch.
#pragma once

namespace slide {

struct Corner {
    int left = 0;
    int top = 0;
    friend bool operator==(const Corner&, const Corner&) = default;
};

inline constexpr int kPitch = 100;

namespace picture {
inline constexpr int kTileCount = 15;
inline constexpr int kSlotCount = 16;
inline constexpr int kColumns = 4;
inline constexpr int kOriginLeft = 4;
inline constexpr int kOriginTop = 3;
inline constexpr int kTileControlSize = 100; // a picture tile's clickable square, one pitch
inline constexpr int kPictureSize = 98;       // its picture; the last two rows and columns show the gaps

// Slot 1 … 16 in reading order.
constexpr Corner slotCorner(int slot)
{
    return {kOriginLeft + kPitch * ((slot - 1) % kColumns), kOriginTop + kPitch * ((slot - 1) / kColumns)};
}
} // namespace picture

namespace numbered {
inline constexpr int kTileCount = 16;
inline constexpr int kColumns = 4;
inline constexpr int kOrigin = 2;
inline constexpr int kDrawnTileSize = 98; // a numbered tile's drawn square; 2-pixel gaps around it
inline constexpr int kClientSize = 402;

// Board cell (x, y), both 1 … 4.
constexpr Corner cellCorner(int x, int y)
{
    return {(x - 1) * kPitch + kOrigin, (y - 1) * kPitch + kOrigin};
}

// Where tile i (1 … 16) stands before the first game start.
constexpr Corner homeCorner(int i)
{
    return cellCorner((i - 1) % kColumns + 1, (i - 1) / kColumns + 1);
}
} // namespace numbered

} // namespace slide
