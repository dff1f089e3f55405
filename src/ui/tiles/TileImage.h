// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// A tile control: a picture or canvas at a pixel position, and a click that fires once per
// click (the second click of a double-click does not count again).
#pragma once

#include <QImage>
#include <QWidget>

class TileImage : public QWidget {
    Q_OBJECT
public:
    explicit TileImage(QWidget* parent);

    int left() const { return x(); }
    int top() const { return y(); }
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }

    // Drawn from the top-left corner at its logical size (its pixel size over its device pixel
    // ratio); the rest of the control shows what lies behind it.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // A finished drawing (RGB32) of few colours as an 8-bit indexed picture with exactly its
    // pixels, in a quarter of the memory; a drawing of more than 256 colours as it is.
    static QImage compacted(const QImage& drawing);

    // A click that comes from assistive technology rather than the mouse.
    void activate() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    bool pressed_ = false;
};
