// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Draws the fifteen tile pictures (98 x 98 baseline JPEG, and the same drawing as SVG) and the program icon (48 x 48 in
// 256 colours, and 64, 128 and 256 pixels in full colour for software catalogues) from the font
// files it is given. The same fonts give the same bytes every run.
//
// usage: tile_art_generator SERIF_FONT SANS_FONT OUTPUT_DIR
//   writes OUTPUT_DIR/tiles/tile01.jpg … tile15.jpg and their 196-pixel tile01@2x.jpg … for the
//   desktop, the same fifteen designs as vectors in OUTPUT_DIR/tiles/tiles.svg for the page,
//   OUTPUT_DIR/icon/slidegame.png (48), slidegame-64.png, -128.png, -256.png, the page's
//   slidegame-256-indexed.png (256 colours), and the Windows and macOS icon files slidegame.ico
//   and slidegame.icns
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

// One tile's picture as the generator designs it, drawn twice from the same numbers: by QPainter
// into the desktop's JPEGs, and written out as SVG for the page, which the browser paints at its
// screen's own density.
struct Stop {
    qreal at;
    QColor colour;
};

// A rectangle filled with one colour, or with a gradient from its top edge to its bottom edge.
struct Band {
    QRect rect;
    std::vector<Stop> stops;
};

// The blue face every tile shares: the body, the paler bevelled band along the top with a bright
// upper edge and a dark lower edge, and thin light strips at the sides.
const std::vector<Band>& tileFace()
{
    static const std::vector<Band> face{
        {QRect(0, 0, kPictureSize, kPictureSize), {{0.0, QColor(24, 96, 236)}, {1.0, QColor(8, 58, 196)}}},
        {QRect(0, 0, kPictureSize, 16), {{0.0, QColor(150, 190, 252)}, {1.0, QColor(92, 146, 246)}}},
        {QRect(0, 0, kPictureSize, 2), {{0.0, QColor(205, 225, 255)}}},
        {QRect(0, 16, kPictureSize, 2), {{0.0, QColor(12, 44, 150)}}},
        {QRect(0, 0, 2, kPictureSize), {{0.0, QColor(176, 206, 255)}}},
        {QRect(kPictureSize - 2, 0, 2, kPictureSize), {{0.0, QColor(140, 180, 250)}}},
    };
    return face;
}

// The numeral: gold figures with a dark outline over a soft shadow, its ink centred a little
// below the middle (the band takes the top).
const QPointF kNumeralCentre(kPictureSize / 2.0, kPictureSize / 2.0 + 5);
const QPointF kShadowOffset(2, 2);
const QColor kShadowColour(4, 20, 80, 170);
const std::vector<Stop> kGold{{0.0, QColor(255, 240, 150)}, {0.5, QColor(236, 184, 44)}, {1.0, QColor(178, 124, 12)}};
const QColor kOutlineColour(96, 60, 0);
constexpr qreal kOutlineWidth = 1.2;

// A numeral's glyphs, each at its pen position on the baseline, and where the ink is centred.
struct Numeral {
    std::vector<std::pair<QChar, qreal>> glyphs;
    QPainterPath path; // the glyphs' outlines in place, before centring
    QPointF offset;    // what centres the ink on kNumeralCentre
};

Numeral numeral(const QRawFont& font, int number)
{
    Numeral result;
    const QString text = QString::number(number);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPointF pen;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        result.glyphs.emplace_back(text[i], pen.x());
        result.path.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    result.offset = kNumeralCentre - result.path.boundingRect().center();
    return result;
}

QLinearGradient gradient(qreal top, qreal bottom, const std::vector<Stop>& stops)
{
    QLinearGradient g(0, top, 0, bottom);
    for (const Stop& stop : stops)
        g.setColorAt(stop.at, stop.colour);
    return g;
}

// The tile drawn on a 98-unit grid at 98 pixels (scale 1) or 196 (scale 2, for screens of twice
// the density): the same design, sharper.
QImage drawTile(const QRawFont& serif, int number, int scale)
{
    QImage tile(kPictureSize * scale, kPictureSize * scale, QImage::Format_RGB32);
    QPainter p(&tile);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    for (const Band& band : tileFace()) {
        if (band.stops.size() == 1)
            p.fillRect(band.rect, band.stops.front().colour);
        else
            p.fillRect(band.rect, gradient(band.rect.top(), band.rect.top() + band.rect.height(), band.stops));
    }
    const Numeral figures = numeral(serif, number);
    const QPainterPath ink = figures.path.translated(figures.offset);
    p.fillPath(ink.translated(kShadowOffset), kShadowColour);
    p.setPen(QPen(kOutlineColour, kOutlineWidth));
    p.setBrush(gradient(ink.boundingRect().top(), ink.boundingRect().bottom(), kGold));
    p.drawPath(ink);
    p.end();
    return tile;
}

// A length in SVG: at most two decimals (a hundredth of a pixel at 98), no trailing zeros.
QString svgNumber(qreal value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString svgColour(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

QString svgPathData(const QPainterPath& path)
{
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = svgNumber(e.x) + QLatin1Char(' ') + svgNumber(e.y);
        if (e.isMoveTo()) {
            if (!d.isEmpty())
                d += QLatin1Char('Z');
            d += QLatin1Char('M') + point;
        } else if (e.isLineTo()) {
            d += QLatin1Char('L') + point;
        } else if (e.isCurveTo()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            d += QLatin1Char('C') + point + QLatin1Char(' ') + svgNumber(c2.x) + QLatin1Char(' ') + svgNumber(c2.y)
                + QLatin1Char(' ') + svgNumber(end.x) + QLatin1Char(' ') + svgNumber(end.y);
            i += 2;
        }
    }
    return d + QLatin1Char('Z');
}

QString svgGradient(const QString& id, qreal top, qreal bottom, const std::vector<Stop>& stops)
{
    QString g = QStringLiteral("<linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"%2\" x2=\"0\" y2=\"%3\">")
                    .arg(id, svgNumber(top), svgNumber(bottom));
    for (const Stop& stop : stops)
        g += QStringLiteral("<stop offset=\"%1\" stop-color=\"%2\"/>").arg(svgNumber(stop.at), svgColour(stop.colour));
    return g + QStringLiteral("</linearGradient>\n");
}

// The fifteen pictures for the page: the face and each figure's outline defined once, and tile K
// as the group `tileK` on the same 98-unit grid, to be used by an <svg viewBox="0 0 98 98">.
// Presentation attributes only (no style): a strict security policy allows them.
QByteArray tileSvg(const QRawFont& serif)
{
    QString defs;
    QString face;
    int gradients = 0;
    for (const Band& band : tileFace()) {
        QString fill;
        if (band.stops.size() == 1) {
            fill = svgColour(band.stops.front().colour);
        } else {
            const QString id = QStringLiteral("face%1").arg(gradients++);
            defs += svgGradient(id, band.rect.top(), band.rect.top() + band.rect.height(), band.stops);
            fill = QStringLiteral("url(#%1)").arg(id);
        }
        face += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>")
                    .arg(band.rect.x()).arg(band.rect.y()).arg(band.rect.width()).arg(band.rect.height()).arg(fill);
    }
    defs += QStringLiteral("<g id=\"face\">%1</g>\n").arg(face);
    for (int digit = 0; digit <= 9; ++digit) {
        const quint32 glyph = serif.glyphIndexesForString(QString::number(digit)).value(0);
        defs += QStringLiteral("<path id=\"figure%1\" d=\"%2\"/>\n").arg(digit).arg(svgPathData(serif.pathForGlyph(glyph)));
    }
    for (int n = 1; n <= 15; ++n) {
        const Numeral figures = numeral(serif, n);
        QString glyphs;
        for (const auto& [figure, x] : figures.glyphs)
            glyphs += x == 0 ? QStringLiteral("<use href=\"#figure%1\"/>").arg(figure)
                             : QStringLiteral("<use href=\"#figure%1\" x=\"%2\"/>").arg(figure).arg(svgNumber(x));
        const QRectF ink = figures.path.boundingRect();
        defs += svgGradient(QStringLiteral("gold%1").arg(n), ink.top(), ink.bottom(), kGold);
        defs += QStringLiteral("<g id=\"tile%1\"><use href=\"#face\"/><g fill-rule=\"evenodd\" transform=\"translate(%2 %3)\">"
                               "<g fill=\"%4\" fill-opacity=\"%5\" transform=\"translate(%6 %7)\">%8</g>"
                               "<g fill=\"url(#gold%1)\" stroke=\"%9\" stroke-width=\"%10\" stroke-linejoin=\"bevel\">%8</g></g></g>\n")
                    .arg(n)
                    .arg(QString::number(figures.offset.x(), 'f', 3), QString::number(figures.offset.y(), 'f', 3),
                         svgColour(kShadowColour), QString::number(kShadowColour.alphaF(), 'f', 3),
                         svgNumber(kShadowOffset.x()), svgNumber(kShadowOffset.y()), glyphs, svgColour(kOutlineColour))
                    .arg(svgNumber(kOutlineWidth));
    }
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"tile-pictures\" width=\"0\" height=\"0\" "
                          "aria-hidden=\"true\" focusable=\"false\"><defs>\n%1</defs></svg>\n").arg(defs).toUtf8();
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
            || !writeJpeg(drawTile(serif, n, 2), out.filePath(name + QStringLiteral("@2x.jpg"))))
            return 1;
    }
    if (!writeFile(out.filePath(QStringLiteral("tiles/tiles.svg")), tileSvg(serif)))
        return 1;
    if (!drawIcon(sans, kIconSize).save(out.filePath(QStringLiteral("icon/slidegame.png")), "PNG"))
        return 1;
    for (const int size : kCatalogueIconSizes)
        if (!drawIcon(sans, size).save(out.filePath(QStringLiteral("icon/slidegame-%1.png").arg(size)), "PNG"))
            return 1;
    // The page's install icon: 256 pixels in 256 colours, a fifth of the full-colour one's bytes
    // on a first visit, which fetches it to keep the game for offline play.
    if (!toIndexed(drawIcon(sans, 256)).save(out.filePath(QStringLiteral("icon/slidegame-256-indexed.png")), "PNG"))
        return 1;
    const bool written = writeFile(out.filePath(QStringLiteral("icon/slidegame.ico")), icoFile(sans, {16, 32, 48, 256}))
        && writeFile(out.filePath(QStringLiteral("icon/slidegame.icns")), icnsFile(sans));
    return written ? 0 : 1;
}
