// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Decodes baseline JPEG bytes into 8-bit RGB with libjpeg; every libjpeg error or warning
// becomes a JpegError carrying libjpeg's message.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace slide {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3 bytes, rows top to bottom
};

class JpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Pictures larger than this on either side are refused before any pixel memory is allocated.
inline constexpr int kMaxJpegSide = 4096;

// Throws JpegError on any error, and on any warning: a warning means damaged data
// (a picture cut short "decodes" with a grey lower part), which is not a picture we show.
DecodedPicture decodeJpeg(std::span<const std::uint8_t> bytes);

} // namespace slide
