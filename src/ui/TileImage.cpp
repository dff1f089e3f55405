// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Tile control painting and click detection.
#include "ui/TileImage.h"

#include <QMouseEvent>
#include <QPainter>

TileImage::TileImage(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TileImage::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

QImage& TileImage::canvas()
{
    if (picture_.isNull()) {
        // At the screen's density, so that what is drawn on it stays sharp.
        const qreal ratio = devicePixelRatioF();
        picture_ = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::white);
    } else if (picture_.format() == QImage::Format_Indexed8) {
        picture_ = picture_.convertToFormat(QImage::Format_RGB32); // drawable again
    }
    update();
    return picture_;
}

void TileImage::keepCanvasCompact()
{
    const QImage compact = picture_.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    if (compact.colorCount() <= 256 && compact.convertToFormat(picture_.format()) == picture_)
        picture_ = compact;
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
