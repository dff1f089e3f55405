// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The fifteen embedded tile pictures, decoded by the program's own JPEG decoder.
#pragma once

#include <QByteArray>
#include <QImage>

namespace TilePictures {

// The stored JPEG bytes of tile 1 … 15: scale 1 is the 98-pixel picture, scale 2 the same
// picture drawn at 196 pixels for screens of twice the density.
QByteArray jpegBytes(int tile, int scale = 1);

// Decodes JPEG bytes into an RGB picture, in the form the screen draws without converting
// (RGB32); throws slide::JpegError on damaged data.
QImage decode(const QByteArray& jpeg);

// The scale of picture that shows best at a device pixel ratio: the 98-pixel one at 1, the
// 196-pixel one above 1. At 1.25 or 1.5 the larger picture is smoothly scaled down, which spreads
// its detail evenly, where the smaller one scaled up would repeat some pixel columns and not others.
int scaleFor(qreal devicePixelRatio);

// Starts decoding the fifteen pictures at that scale on a thread of their own, so that they are
// ready when the window asks for them; once, at start-up, on the GUI thread.
void prefetch(int scale);

// Tile 1 … 15's picture at that scale, its device pixel ratio set so it covers 98 logical pixels:
// the prefetched one where there is one (waiting for it if need be), else decoded now.
QImage picture(int tile, int scale);

} // namespace TilePictures
