// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Decodes baseline JPEG bytes into 8-bit RGB (or a 32-bit layout) with libjpeg; every libjpeg error or warning
// becomes a JpegError carrying libjpeg's message.
#pragma once

#include <cstdint>
#include <functional>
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

// The order of a pixel's bytes in memory: three (R, G, B), or four with a padding byte of 0xFF
// before or after them, as a 32-bit picture of a window system wants them.
enum class PixelLayout { Rgb, Bgrx, Xrgb };

// Where decoded rows go: the first row's bytes, and the distance from one row to the next.
struct PixelRows {
    std::uint8_t* first = nullptr;
    std::size_t stride = 0;
};

// Decodes straight into memory the caller provides: `rows` is called once the picture's size is
// known, and must return room for that many rows of that layout (a null `first` refuses the
// picture). Throws JpegError as decodeJpeg does; the rows may then be partly written.
void decodeJpegInto(std::span<const std::uint8_t> bytes, PixelLayout layout,
                    const std::function<PixelRows(int width, int height)>& rows);

} // namespace slide
