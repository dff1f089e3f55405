// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// libFuzzer target: any bytes must give a picture or a JpegError, never a crash, an exit, a hang
// or a leak.
#include "core/JpegDecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const slide::DecodedPicture picture = slide::decodeJpeg({data, size});
        if (picture.rgb.size() != static_cast<std::size_t>(picture.width) * picture.height * 3)
            __builtin_trap();
    } catch (const slide::JpegError&) {
    }
    return 0;
}
