// The fifteen embedded tile pictures, decoded by the program's own JPEG decoder.
#pragma once

#include <QByteArray>
#include <QImage>

namespace TilePictures {

// The stored JPEG bytes of tile 1 … 15.
QByteArray jpegBytes(int tile);

// Decodes JPEG bytes into an RGB picture; throws slide::JpegError on damaged data.
QImage decode(const QByteArray& jpeg);

} // namespace TilePictures
