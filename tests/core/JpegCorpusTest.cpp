// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Replays the decoder's fuzzing corpus: every file gives a picture or a JpegError.
#include "core/JpegDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

TEST(JpegCorpus, EveryFileDecodesOrIsRefused)
{
    int files = 0;
    int refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SLIDEGAME_FUZZ_CORPUS)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        ++files;
        try {
            const slide::DecodedPicture picture = slide::decodeJpeg(bytes);
            EXPECT_EQ(picture.rgb.size(), static_cast<std::size_t>(picture.width) * picture.height * 3);
        } catch (const slide::JpegError& error) {
            EXPECT_STRNE(error.what(), "JPEG: ");
            ++refused;
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
