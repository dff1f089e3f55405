// The boards over the accessibility bus, for screen readers and automation: a tile is a push
// button named by its number, described by where it stands, whose press action is a click; a
// picture board is a grouping described by its empty slot. Tiles never take the keyboard focus.
#pragma once

#include <QString>
#include <QWidget>

namespace TileAccessibility {

// Registers the interfaces with Qt's accessibility layer; once, before any window is made.
void install();

// "2 行目、3 列目": a place on a board, row and column counted from 1.
QString placeText(int row, int column);

// The picture board's description: where its empty slot is.
QString emptySlotText(int row, int column);

} // namespace TileAccessibility

// The area of the picture board that holds the tiles; a grouping for assistive technology.
class BoardArea : public QWidget {
    Q_OBJECT
public:
    explicit BoardArea(QWidget* parent) : QWidget(parent) {}
};
