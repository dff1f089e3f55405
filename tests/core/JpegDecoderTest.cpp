// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The tile-picture decoder on the real pictures and on damaged input.
#include "core/JpegDecoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::vector<std::uint8_t> readTile(int tile)
{
    char name[32];
    std::snprintf(name, sizeof name, "/tiles/tile%02d.jpg", tile);
    std::ifstream file(std::string(SLIDEGAME_ASSETS_DIR) + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string errorOf(const std::vector<std::uint8_t>& bytes)
{
    try {
        slide::decodeJpeg(bytes);
    } catch (const slide::JpegError& error) {
        return error.what();
    }
    return "decoded";
}

TEST(JpegDecoder, DecodesEveryTilePictureAsA98PixelBlueSquare)
{
    for (int tile = 1; tile <= 15; ++tile) {
        SCOPED_TRACE(tile);
        const std::vector<std::uint8_t> bytes = readTile(tile);
        ASSERT_GT(bytes.size(), 1000u);
        EXPECT_EQ(bytes[0], 0xFF);
        EXPECT_EQ(bytes[1], 0xD8);
        const slide::DecodedPicture picture = slide::decodeJpeg(bytes);
        ASSERT_EQ(picture.width, 98);
        ASSERT_EQ(picture.height, 98);
        ASSERT_EQ(picture.rgb.size(), 98u * 98u * 3u);
        // Bottom-left corner, away from the numeral: vivid blue.
        const std::uint8_t* corner = &picture.rgb[(95 * 98 + 4) * 3];
        EXPECT_LT(corner[0], 60);
        EXPECT_GT(corner[2], 150);
    }
}

// The 32-bit layouts hold the same colours as RGB, in their own byte order, with a padding byte
// of 0xFF, in rows as far apart as the caller says; a caller with no room refuses the picture.
TEST(JpegDecoder, DecodesIntoTheCallersRowsInEachLayout)
{
    const std::vector<std::uint8_t> bytes = readTile(11);
    const slide::DecodedPicture rgb = slide::decodeJpeg(bytes);
    struct Case {
        slide::PixelLayout layout;
        int red, green, blue, padding;
    };
    for (const Case& layout : {Case{slide::PixelLayout::Bgrx, 2, 1, 0, 3}, Case{slide::PixelLayout::Xrgb, 1, 2, 3, 0}}) {
        SCOPED_TRACE(layout.padding);
        constexpr std::size_t stride = 98 * 4 + 8; // rows with room to spare after them
        std::vector<std::uint8_t> memory(stride * 98, 0x55);
        slide::decodeJpegInto(bytes, layout.layout, [&](int width, int height) {
            EXPECT_EQ(width, 98);
            EXPECT_EQ(height, 98);
            return slide::PixelRows{memory.data(), stride};
        });
        int differing = 0;
        for (std::size_t y = 0; y < 98; ++y) {
            for (std::size_t x = 0; x < 98; ++x) {
                const std::uint8_t* pixel = &memory[y * stride + x * 4];
                const std::uint8_t* expected = &rgb.rgb[(y * 98 + x) * 3];
                differing += pixel[layout.red] != expected[0] || pixel[layout.green] != expected[1]
                    || pixel[layout.blue] != expected[2] || pixel[layout.padding] != 0xFF;
            }
            EXPECT_EQ(memory[y * stride + 98 * 4], 0x55) << "row " << y << " ran past its pixels";
        }
        EXPECT_EQ(differing, 0);
    }
    EXPECT_THROW(slide::decodeJpegInto(bytes, slide::PixelLayout::Rgb, [](int, int) { return slide::PixelRows{}; }),
                 slide::JpegError);
}

TEST(JpegDecoder, RefusesDamagedInputWithLibjpegsMessage)
{
    const std::vector<std::uint8_t> tile = readTile(8);
    const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    const std::vector<std::uint8_t> cutInHeader(tile.begin(), tile.begin() + 40);
    const std::vector<std::uint8_t> cutInData(tile.begin(), tile.begin() + static_cast<long>(tile.size() / 2));

    EXPECT_EQ(errorOf({}), "JPEG: Empty input file");
    EXPECT_EQ(errorOf(garbage), "JPEG: Not a JPEG file: starts with 0x6e 0x6f");
    EXPECT_NE(errorOf(cutInHeader), "decoded");
    // libjpeg would fill the lost lower part with grey and only warn; a damaged picture is an error.
    EXPECT_EQ(errorOf(cutInData), "JPEG: Premature end of JPEG file");
}

TEST(JpegDecoder, RefusesAbsurdDimensionsBeforeDecoding)
{
    std::vector<std::uint8_t> tile = readTile(1);
    for (std::size_t i = 2; i + 8 < tile.size(); ++i) {
        if (tile[i] == 0xFF && tile[i + 1] == 0xC0) { // SOF0: length, precision, height, width
            tile[i + 5] = 0xEA;
            tile[i + 6] = 0x60;
            tile[i + 7] = 0xEA;
            tile[i + 8] = 0x60;
            break;
        }
    }
    EXPECT_EQ(errorOf(tile), "JPEG: Picture too large: 60000x60000");
}

} // namespace
