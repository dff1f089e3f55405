// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The move rule: snapshot every tile, then try single steps until one lands on the board on a free slot.
#include "core/PictureBoard.h"

namespace slide {

namespace {

struct Step {
    int dLeft;
    int dTop;
};

// The order of trials: up, down, left, right.
constexpr std::array<Step, 4> kTrials{{{0, -kPitch}, {0, kPitch}, {-kPitch, 0}, {kPitch, 0}}};

constexpr int kLeftBound = picture::kOriginLeft + kColumns * kPitch; // 404
constexpr int kTopBound = picture::kBoardBottom;                        // 403

bool acceptsTrial(int MV1, int MV2, const PictureBoard::Positions& EN)
{
    if (MV1 < picture::kOriginLeft || MV1 >= kLeftBound)
        return false;
    if (MV2 < picture::kOriginTop || MV2 >= kTopBound)
        return false;
    for (const Corner& taken : EN) {
        if (MV1 == taken.left && MV2 == taken.top)
            return false;
    }
    return true;
}

} // namespace

PictureBoard::PictureBoard()
{
    for (int tile = 1; tile <= picture::kTileCount; ++tile)
        tiles_[tile - 1] = picture::slotCorner(tile);
}

Corner PictureBoard::position(int tile) const
{
    return tiles_.at(tile - 1);
}

void PictureBoard::setPosition(int tile, Corner corner)
{
    tiles_.at(tile - 1) = corner;
}

bool PictureBoard::moveTile(int tile)
{
    const Positions EN = tiles_;
    Corner& moved = tiles_.at(tile - 1);
    for (const Step& step : kTrials) {
        moved.left += step.dLeft;
        moved.top += step.dTop;
        const int MV1 = moved.left;
        const int MV2 = moved.top;
        if (acceptsTrial(MV1, MV2, EN))
            return true;
        moved.left -= step.dLeft;
        moved.top -= step.dTop;
    }
    return false;
}

int PictureBoard::tileInSlot(int slot) const
{
    const Corner corner = picture::slotCorner(slot);
    for (int tile = 1; tile <= picture::kTileCount; ++tile) {
        if (tiles_[tile - 1] == corner)
            return tile;
    }
    return 0;
}

} // namespace slide
