// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Tile pictures from the resources, decoded ahead on a thread of their own at start-up.
#include "ui/tiles/TilePictures.h"

#include "core/BoardGeometry.h"
#include "core/JpegDecoder.h"

#include <QFile>

#include <exception>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace TilePictures {

QByteArray jpegBytes(int tile, int scale)
{
    const QString suffix = scale == 2 ? QStringLiteral("@2x.jpg") : QStringLiteral(".jpg");
    QFile file(QStringLiteral(":/tiles/tile%1").arg(tile, 2, 10, QLatin1Char('0')) + suffix);
    if (!file.open(QIODevice::ReadOnly))
        throw slide::JpegError("Missing tile picture " + std::to_string(tile));
    return file.readAll();
}

QImage decode(const QByteArray& jpeg)
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(jpeg.constData());
    // RGB32 is one 32-bit word a pixel, 0xffRRGGBB: its bytes in memory depend on the machine.
    constexpr auto layout = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? slide::PixelLayout::Bgrx : slide::PixelLayout::Xrgb;
    QImage picture;
    slide::decodeJpegInto(std::span(data, static_cast<std::size_t>(jpeg.size())), layout, [&picture](int width, int height) {
        picture = QImage(width, height, QImage::Format_RGB32);
        return slide::PixelRows{picture.bits(), static_cast<std::size_t>(picture.bytesPerLine())};
    });
    return picture;
}

namespace {

// A tile's picture, or why it could not be decoded.
struct Decoded {
    QImage picture;
    std::exception_ptr failure;
};

struct Prefetched {
    int scale = 0;
    std::future<std::vector<Decoded>> pictures; // tile 1 … 15 at index 0 … 14
    std::vector<Decoded> ready;
    int taken = 0;
};

std::optional<Prefetched>& prefetched()
{
    static std::optional<Prefetched> batch;
    return batch;
}

std::vector<Decoded> decodeAll(int scale)
{
    std::vector<Decoded> pictures(slide::picture::kTileCount);
    for (int tile = 1; tile <= slide::picture::kTileCount; ++tile) {
        try {
            pictures[tile - 1].picture = decode(jpegBytes(tile, scale));
        } catch (...) {
            pictures[tile - 1].failure = std::current_exception();
        }
    }
    return pictures;
}

} // namespace

void prefetch(int scale)
{
    auto& batch = prefetched();
    if (batch)
        return;
    batch.emplace();
    batch->scale = scale;
    try {
        batch->pictures = std::async(std::launch::async, decodeAll, scale);
    } catch (const std::system_error&) {
        batch.reset(); // no thread to spare: the pictures are decoded when they are asked for
    }
}

int scaleFor(qreal devicePixelRatio)
{
    return devicePixelRatio > 1.0 ? 2 : 1;
}

QImage picture(int tile, int scale)
{
    QImage decoded;
    auto& batch = prefetched();
    if (batch && batch->scale == scale && tile >= 1 && tile <= slide::picture::kTileCount) {
        if (batch->pictures.valid())
            batch->ready = batch->pictures.get();
        Decoded taken = std::move(batch->ready[tile - 1]);
        // Each picture is handed over once; then the batch's memory goes.
        if (++batch->taken == slide::picture::kTileCount)
            batch.reset();
        if (taken.failure)
            std::rethrow_exception(taken.failure);
        decoded = std::move(taken.picture);
    } else if (batch && batch->scale != scale) {
        batch.reset(); // a screen of another density: these pictures will not be asked for
    }
    if (decoded.isNull())
        decoded = decode(jpegBytes(tile, scale));
    decoded.setDevicePixelRatio(scale);
    return decoded;
}

} // namespace TilePictures
