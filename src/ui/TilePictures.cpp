// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Tile pictures from the resources.
#include "ui/TilePictures.h"

#include "core/JpegDecoder.h"

#include <QFile>

#include <cstring>
#include <span>
#include <string>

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
    const slide::DecodedPicture decoded = slide::decodeJpeg(std::span(data, static_cast<std::size_t>(jpeg.size())));
    QImage picture(decoded.width, decoded.height, QImage::Format_RGB888);
    const std::size_t rowBytes = static_cast<std::size_t>(decoded.width) * 3;
    // Copied row by row because QImage pads each scan line to a multiple of four bytes, while the
    // decoded rows lie end to end: 101 pixels take 303 bytes there but 304 here.
    for (int row = 0; row < decoded.height; ++row)
        std::memcpy(picture.scanLine(row), decoded.rgb.data() + rowBytes * row, rowBytes);
    return picture;
}

int scaleFor(qreal devicePixelRatio)
{
    // Fractional densities round up: 1.25 takes the double-size picture, which is then scaled down
    // rather than blurred up.
    return devicePixelRatio > 1.0 ? 2 : 1;
}

QImage picture(int tile, int scale)
{
    QImage decoded = decode(jpegBytes(tile, scale));
    // Keeps the logical size the same for both scales: 200 pixels at scale 2 count as 100.
    decoded.setDevicePixelRatio(scale);
    return decoded;
}

} // namespace TilePictures
