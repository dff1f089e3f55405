// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The tile-picture decoder on the real pictures and on damaged input.
#include "core/JpegDecoder.h"

#include <gtest/gtest.h>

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
