// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Draws the fifteen tile pictures (98 x 98 baseline JPEG) and the program icon (48 x 48 in
// 256 colours, and 64, 128 and 256 pixels in full colour for software catalogues) from the font
// files it is given. The same fonts give the same bytes every run.
//
// usage: tile_art_generator SERIF_FONT SANS_FONT OUTPUT_DIR
//   writes OUTPUT_DIR/tiles/tile01.jpg … tile15.jpg, their 196-pixel tile01@2x.jpg … and
//   294-pixel tile01@3x.jpg …,
//   OUTPUT_DIR/icon/slidegame.png (48), slidegame-64.png, -128.png, -256.png, and the Windows and
//   macOS icon files slidegame.ico and slidegame.icns
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRawFont>

#include <algorithm>
#include <initializer_list>
#include <array>
#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kPictureSize = 98;
constexpr int kIconSize = 48;
constexpr std::array<int, 3> kCatalogueIconSizes{64, 128, 256};
constexpr int kJpegQuality = 92;

// The outline of a text in the font, left to right on the glyphs' advances.
QPainterPath textPath(const QRawFont& font, const QString& text)
{
    QPainterPath path;
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPointF pen;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    return path;
}

// Moves the path so that its ink, not its metrics, is centred on the point.
QPainterPath centredOnInk(const QPainterPath& path, QPointF centre)
{
    return path.translated(centre - path.boundingRect().center());
}

// The tile drawn on a 98-unit grid at 98 pixels (scale 1), 196 (scale 2, for screens of twice
// the density) or 294 (scale 3, for the browser on most phones): the same design, sharper.
QImage drawTile(const QRawFont& serif, int number, int scale)
{
    QImage tile(kPictureSize * scale, kPictureSize * scale, QImage::Format_RGB32);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    QLinearGradient body(0, 0, 0, kPictureSize);
    body.setColorAt(0.0, QColor(24, 96, 236));
    body.setColorAt(1.0, QColor(8, 58, 196));
    p.fillRect(QRect(0, 0, kPictureSize, kPictureSize), body);

    // The paler bevelled band along the top: a bright upper edge and a dark lower edge.
    QLinearGradient band(0, 0, 0, 16);
    band.setColorAt(0.0, QColor(150, 190, 252));
    band.setColorAt(1.0, QColor(92, 146, 246));
    p.fillRect(QRect(0, 0, kPictureSize, 16), band);
    p.fillRect(QRect(0, 0, kPictureSize, 2), QColor(205, 225, 255));
    p.fillRect(QRect(0, 16, kPictureSize, 2), QColor(12, 44, 150));

    // Thin light strips at the sides.
    p.fillRect(QRect(0, 0, 2, kPictureSize), QColor(176, 206, 255));
    p.fillRect(QRect(kPictureSize - 2, 0, 2, kPictureSize), QColor(140, 180, 250));

    const QPainterPath numeral = centredOnInk(textPath(serif, QString::number(number)),
                                              QPointF(kPictureSize / 2.0, kPictureSize / 2.0 + 5));
    p.fillPath(numeral.translated(2, 2), QColor(4, 20, 80, 170));
    QLinearGradient gold(0, numeral.boundingRect().top(), 0, numeral.boundingRect().bottom());
    gold.setColorAt(0.0, QColor(255, 240, 150));
    gold.setColorAt(0.5, QColor(236, 184, 44));
    gold.setColorAt(1.0, QColor(178, 124, 12));
    p.setPen(QPen(QColor(96, 60, 0), 1.2));
    p.setBrush(gold);
    p.drawPath(numeral);
    p.end();
    return tile;
}

// 256 colours: the most frequent colours at 5 bits a channel, each pixel mapped to the nearest.
QImage toIndexed(const QImage& image)
{
    std::map<QRgb, int> counts;
    const auto reduce = [](QRgb c) { return qRgb(qRed(c) & 0xf8, qGreen(c) & 0xf8, qBlue(c) & 0xf8); };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[reduce(image.pixel(x, y))];
    std::vector<std::pair<int, QRgb>> ranked;
    for (const auto& [colour, count] : counts)
        ranked.emplace_back(-count, colour);
    std::sort(ranked.begin(), ranked.end());
    QList<QRgb> palette;
    for (std::size_t i = 0; i < ranked.size() && i < 256; ++i)
        palette.append(ranked[i].second);

    QImage indexed(image.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            int best = 0;
            int bestDistance = INT_MAX;
            for (int i = 0; i < palette.size(); ++i) {
                const int dr = qRed(c) - qRed(palette[i]);
                const int dg = qGreen(c) - qGreen(palette[i]);
                const int db = qBlue(c) - qBlue(palette[i]);
                const int distance = dr * dr + dg * dg + db * db;
                if (distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            indexed.setPixel(x, y, static_cast<uint>(best));
        }
    }
    return indexed;
}

// The icon drawn on a 48-unit grid at the given pixel size: 256 colours at 48, as the window
// icon always was; full colour at the larger sizes.
QImage drawIcon(const QRawFont& sans, int size)
{
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(QColor(22, 28, 74));
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(qreal(size) / kIconSize, qreal(size) / kIconSize);

    const QPointF centre(24, 24);
    QRadialGradient ball(QPointF(19, 17), 24, QPointF(17, 14));
    ball.setColorAt(0.0, QColor(255, 196, 226));
    ball.setColorAt(0.5, QColor(240, 84, 160));
    ball.setColorAt(1.0, QColor(140, 16, 82));
    p.setPen(Qt::NoPen);
    p.setBrush(ball);
    p.drawEllipse(centre, 21, 21);
    p.setBrush(QColor(255, 255, 255, 150)); // the gloss
    p.drawEllipse(QRectF(11, 7, 17, 10));

    p.setBrush(QColor(255, 236, 244));
    p.drawPath(centredOnInk(textPath(sans, QStringLiteral("7")), QPointF(24, 26)));
    p.end();
    return size == kIconSize ? toIndexed(icon) : icon;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void appendLittleEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

void appendBigEndian(QByteArray& bytes, quint32 value)
{
    for (int i = 3; i >= 0; --i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A Windows icon file: a directory of PNG pictures, one per size.
QByteArray icoFile(const QRawFont& sans, std::initializer_list<int> sizes)
{
    QByteArray header;
    QByteArray pictures;
    appendLittleEndian(header, 0, 2); // reserved
    appendLittleEndian(header, 1, 2); // an icon
    appendLittleEndian(header, static_cast<quint32>(sizes.size()), 2);
    const auto directorySize = static_cast<quint32>(6 + 16 * sizes.size());
    for (const int size : sizes) {
        const QByteArray png = pngBytes(drawIcon(sans, size).convertToFormat(QImage::Format_ARGB32));
        appendLittleEndian(header, size >= 256 ? 0 : static_cast<quint32>(size), 1);
        appendLittleEndian(header, size >= 256 ? 0 : static_cast<quint32>(size), 1);
        appendLittleEndian(header, 0, 1); // no palette
        appendLittleEndian(header, 0, 1);
        appendLittleEndian(header, 1, 2); // planes
        appendLittleEndian(header, 32, 2); // bits per pixel
        appendLittleEndian(header, static_cast<quint32>(png.size()), 4);
        appendLittleEndian(header, directorySize + static_cast<quint32>(pictures.size()), 4);
        pictures += png;
    }
    return header + pictures;
}

// A macOS icon file: PNG pictures under their size's type code.
QByteArray icnsFile(const QRawFont& sans)
{
    const std::array<std::pair<const char*, int>, 4> entries{{{"icp4", 16}, {"icp5", 32}, {"ic07", 128}, {"ic08", 256}}};
    QByteArray body;
    for (const auto& [type, size] : entries) {
        const QByteArray png = pngBytes(drawIcon(sans, size).convertToFormat(QImage::Format_ARGB32));
        body.append(type, 4);
        appendBigEndian(body, static_cast<quint32>(8 + png.size()));
        body += png;
    }
    QByteArray file("icns", 4);
    appendBigEndian(file, static_cast<quint32>(8 + body.size()));
    return file + body;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeJpeg(const QImage& image, const QString& path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(QFile::encodeName(path).constData(), "wb"), std::fclose);
    if (!file)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors); // a failure here ends the generator, which is what we want
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.get());
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) { // full-resolution colour keeps the edges crisp
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// The largest pixel size at which every two-digit numeral's ink fits the given width.
QRawFont fittedNumeralFont(const QString& fontFile, qreal inkWidth)
{
    QRawFont probe(fontFile, 100);
    qreal widest = 0;
    for (int n = 10; n <= 15; ++n)
        widest = std::max(widest, textPath(probe, QString::number(n)).boundingRect().width());
    return QRawFont(fontFile, 100 * inkWidth / widest);
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: tile_art_generator SERIF_FONT SANS_FONT OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QString serifFile = QString::fromLocal8Bit(argv[1]);
    const QString sansFile = QString::fromLocal8Bit(argv[2]);
    const QDir out(QString::fromLocal8Bit(argv[3]));
    const QRawFont serif = fittedNumeralFont(serifFile, 90);
    const QRawFont sans(sansFile, 40);
    if (!serif.isValid() || !sans.isValid()) {
        std::fputs("tile_art_generator: cannot load the fonts\n", stderr);
        return 1;
    }
    if (!out.mkpath(QStringLiteral("tiles")) || !out.mkpath(QStringLiteral("icon")))
        return 1;
    for (int n = 1; n <= 15; ++n) {
        const QString name = QStringLiteral("tiles/tile%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!writeJpeg(drawTile(serif, n, 1), out.filePath(name + QStringLiteral(".jpg")))
            || !writeJpeg(drawTile(serif, n, 2), out.filePath(name + QStringLiteral("@2x.jpg")))
            || !writeJpeg(drawTile(serif, n, 3), out.filePath(name + QStringLiteral("@3x.jpg"))))
            return 1;
    }
    if (!drawIcon(sans, kIconSize).save(out.filePath(QStringLiteral("icon/slidegame.png")), "PNG"))
        return 1;
    for (const int size : kCatalogueIconSizes)
        if (!drawIcon(sans, size).save(out.filePath(QStringLiteral("icon/slidegame-%1.png").arg(size)), "PNG"))
            return 1;
    const bool written = writeFile(out.filePath(QStringLiteral("icon/slidegame.ico")), icoFile(sans, {16, 32, 48, 256}))
        && writeFile(out.filePath(QStringLiteral("icon/slidegame.icns")), icnsFile(sans));
    return written ? 0 : 1;
}
