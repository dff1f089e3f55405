// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// libjpeg decompression with an error manager that unwinds by longjmp to the one C-style frame
// that called setjmp; that frame owns no object with a destructor, and the C++ error is thrown
// only after it has returned.
#include "core/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace slide {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf unwind;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onError(j_common_ptr cinfo)
{
    auto* errors = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->unwind, 1);
}

void onMessage(j_common_ptr cinfo, int level)
{
    if (level < 0) // a warning: corrupt or truncated data
        onError(cinfo);
    // trace messages are not wanted
}

// Returns false with a message on failure. Owns nothing with a destructor: libjpeg's longjmp
// may leave it at any point after setjmp.
bool decodeRows(const std::uint8_t* data, std::size_t size, PixelLayout layout,
                const std::function<PixelRows(int, int)>& rows, char* message)
{
    jpeg_decompress_struct cinfo;
    ErrorManager errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    errors.pub.emit_message = onMessage;
    errors.message[0] = '\0';

    if (setjmp(errors.unwind)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", errors.message);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }

    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.image_width > static_cast<JDIMENSION>(kMaxJpegSide)
        || cinfo.image_height > static_cast<JDIMENSION>(kMaxJpegSide)) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Picture too large: %ux%u", cinfo.image_width,
                      cinfo.image_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    switch (layout) {
    case PixelLayout::Rgb:
        cinfo.out_color_space = JCS_RGB;
        break;
    case PixelLayout::Bgrx:
        cinfo.out_color_space = JCS_EXT_BGRX;
        break;
    case PixelLayout::Xrgb:
        cinfo.out_color_space = JCS_EXT_XRGB;
        break;
    }
    jpeg_start_decompress(&cinfo);

    PixelRows target;
    try {
        target = rows(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height));
    } catch (...) {
        target = {};
    }
    if (!target.first) {
        std::snprintf(message, JMSG_LENGTH_MAX, "No memory for a %ux%u picture", cinfo.output_width,
                      cinfo.output_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = target.first + target.stride * cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

void decodeJpegInto(std::span<const std::uint8_t> bytes, PixelLayout layout,
                    const std::function<PixelRows(int width, int height)>& rows)
{
    char message[JMSG_LENGTH_MAX] = {};
    if (!decodeRows(bytes.data(), bytes.size(), layout, rows, message))
        throw JpegError(std::string("JPEG: ") + message);
}

DecodedPicture decodeJpeg(std::span<const std::uint8_t> bytes)
{
    DecodedPicture picture;
    decodeJpegInto(bytes, PixelLayout::Rgb, [&picture](int width, int height) {
        picture.width = width;
        picture.height = height;
        picture.rgb.resize(std::size_t(width) * 3 * std::size_t(height));
        return PixelRows{picture.rgb.data(), std::size_t(width) * 3};
    });
    return picture;
}

} // namespace slide
