// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The "Cyan Night" look that both front ends draw: its colours, the captions' faces and size,
// and the captions themselves. The desktop's style and forms take them from here; the page's
// stylesheet, markup and manifest are written from them when the site is made.
#pragma once

#include <array>

namespace slide::look {

struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
};

inline constexpr Colour kWindow{227, 229, 234}; // windows, menus and the board's ground
inline constexpr Colour kNavy{50, 60, 115};     // the title bar, highlights, the pressed button
inline constexpr Colour kDesk{72, 84, 110};     // what the window stands on in the page

// Tahoma as on Windows, DejaVu Sans where it is missing; Japanese from the system's own UI face:
// Windows' first, then Linux's and Android's, then the Mac's. The first that is there draws.
inline constexpr std::array<const char*, 12> kCaptionFaces{
    "Tahoma",          "DejaVu Sans",   "Meiryo UI",     "Meiryo",
    "Yu Gothic UI",    "VL Gothic",     "Noto Sans CJK JP", "Noto Sans JP",
    "Hiragino Sans",   "Hiragino Kaku Gothic ProN", "VL PGothic", "MS UI Gothic"};
inline constexpr int kCaptionPixels = 11; // 8 points at 96 DPI

// The window's captions (UTF-8).
inline constexpr const char* kTitle = "スライドゲーム";
inline constexpr const char* kButton = "お気軽にどうぞ。";
inline constexpr const char* kFileMenu = "ファイル";
inline constexpr const char* kCloseItem = "閉じる";
inline constexpr const char* kBoardName = "盤";

} // namespace slide::look
