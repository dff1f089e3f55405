// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Tile control painting and click detection.
#include "ui/tiles/TileImage.h"

#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <cstddef>

TileImage::TileImage(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TileImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

// One pass over the pixels with a small hash table of the colours met so far: exact by
// construction, and far quicker than a general conversion checked by converting it back.
QImage TileImage::compacted(const QImage& drawing)
{
    if (drawing.format() != QImage::Format_RGB32)
        return drawing;
    QImage compact(drawing.size(), QImage::Format_Indexed8);
    if (compact.isNull())
        return drawing;
    compact.setDevicePixelRatio(drawing.devicePixelRatio());
    constexpr std::size_t kSlots = 1024; // a power of two, well above the 256 colours kept
    std::array<QRgb, kSlots> colourIn{};
    std::array<int, kSlots> indexIn;
    indexIn.fill(-1);
    QList<QRgb> colours;
    QRgb last = 0;
    int lastIndex = -1; // most pixels are their left neighbour's colour: no look-up for those
    for (int y = 0; y < drawing.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(drawing.constScanLine(y));
        uchar* to = compact.scanLine(y);
        for (int x = 0; x < drawing.width(); ++x) {
            const QRgb colour = from[x];
            if (colour == last && lastIndex >= 0) {
                to[x] = static_cast<uchar>(lastIndex);
                continue;
            }
            std::size_t slot = (colour * 2654435761u) >> 22 & (kSlots - 1);
            while (indexIn[slot] >= 0 && colourIn[slot] != colour)
                slot = (slot + 1) & (kSlots - 1);
            if (indexIn[slot] < 0) {
                if (colours.size() == 256)
                    return drawing; // too many colours
                colourIn[slot] = colour;
                indexIn[slot] = static_cast<int>(colours.size());
                colours.append(colour);
            }
            to[x] = static_cast<uchar>(indexIn[slot]);
            last = colour;
            lastIndex = indexIn[slot];
        }
    }
    compact.setColorTable(colours);
    return compact;
}

void TileImage::paintEvent(QPaintEvent*)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    // A picture of another density than the screen's is scaled smoothly to its logical size.
    if (!qFuzzyCompare(picture_.devicePixelRatio(), devicePixelRatioF()))
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QPointF(0, 0), picture_);
}

void TileImage::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void TileImage::mouseDoubleClickEvent(QMouseEvent*)
{
    // The second press of a double-click is not a click; its release must not count either.
    pressed_ = false;
}

void TileImage::mouseReleaseEvent(QMouseEvent* event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
