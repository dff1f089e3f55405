// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Numbered board window: handlers turn menu commands, clicks and ticks into board calls and
// put the tile controls where the board says.
#include "ui/forms/TForm1.h"

#include "ui/errors/HandlerGuard.h"
#include "ui/frame/ScreenPlacement.h"
#include "ui/style/StyleManager.h"
#include "ui/tiles/TileAccessibility.h"
#include "ui/forms/TForm2.h"

#include <QAccessible>
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QShowEvent>

TForm1* Form1 = nullptr;

namespace {

const QColor kMaroon{128, 0, 0}; // the numbers' colour

// Font size in points to pixels at 96 DPI, rounded as the platform rounds it.
int pointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

} // namespace

TForm1::TForm1(slide::RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random), color_(QApplication::palette().color(QPalette::Window))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("client"));
    setCentralWidget(area);

    Timer1 = new FormTimer(kStepIntervalMs, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connectHandler(Timer1, &FormTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->setEnabled(board_.timerEnabled());

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    N1 = MainMenu1->addAction(QStringLiteral("ゲーム開始"));
    N2 = MainMenu1->addAction(QStringLiteral("ゲーム終了"));
    N3 = MainMenu1->addAction(QStringLiteral("試し"));
    N1->setObjectName(QStringLiteral("N1"));
    N2->setObjectName(QStringLiteral("N2"));
    N3->setObjectName(QStringLiteral("N3"));
    connectHandler(N1, &QAction::triggered, this, [this] { N1Click(); });
    connectHandler(N3, &QAction::triggered, this, [this] { N3Click(); });

    setClientSize(kDesignedClientSize.width(), kDesignedClientSize.height());
}

void TForm1::FormCreate()
{
    using namespace slide::numbered;
    // Height first, then width, each on its own as the window's creation sets them: in between,
    // the window is 402 high at its designed width.
    setClientSize(client()->width(), kClientSize);
    setClientSize(kClientSize, kClientSize);
    setColor(Qt::black);

    // The tiles are drawn one after another on one scratch bitmap and each kept compact: fresh
    // memory is slow to touch for the first time, and a full-colour bitmap per tile would be
    // four times the memory.
    QImage scratch;
    for (int i = 1; i <= kTileControlCount; ++i) {
        auto* tile = new TileImage(client());
        img_[i] = tile;
        tile->setObjectName(QStringLiteral("img%1").arg(i));
        const slide::Corner home = homeCorner(i);
        tile->setGeometry(home.left, home.top, kDrawnTileSize, kDrawnTileSize);
        const QString text = i == kWordTile ? QStringLiteral("MIRVAK") : QString::number(i);
        drawTile(tile, text, i == kWordTile ? kWordPoints : kNumberPoints, scratch);
        tile->setAccessibleName(text);
        connectHandler(tile, &TileImage::clicked, this, [this, tile] { ImgClick(tile); });
        tile->show();
    }
    showBoard();
}

// The window is not fixed in size: only its client area is set, below the menu bar.
void TForm1::setClientSize(int width, int height)
{
    resize(width, height + menuBar()->sizeHint().height());
    client()->resize(width, height);
}

void TForm1::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        ScreenPlacement::centreOnScreen(this);
    QMainWindow::showEvent(event);
}

void TForm1::setColor(const QColor& color)
{
    color_ = color;
    if (!StyleManager::activeStyleName().isEmpty())
        return; // the style paints the window in its own colour
    QPalette palette = client()->palette();
    palette.setColor(QPalette::Window, color);
    client()->setPalette(palette);
    client()->setAutoFillBackground(true);
}

void TForm1::drawTile(TileImage* tile, const QString& text, int points, QImage& scratch)
{
    // At the screen's density, so that what is drawn stays sharp.
    const qreal ratio = tile->devicePixelRatioF();
    const QSize pixels = (QSizeF(tile->size()) * ratio).toSize();
    if (scratch.size() != pixels || scratch.devicePixelRatio() != ratio) {
        scratch = QImage(pixels, QImage::Format_RGB32);
        scratch.setDevicePixelRatio(ratio);
    }
    QPainter painter(&scratch);
    painter.fillRect(QRectF(QPointF(0, 0), tile->size()), Qt::white);
    QFont font = QApplication::font();
    font.setPixelSize(pointsToPixels(points));
    painter.setFont(font);
    painter.setPen(kMaroon);
    const QFontMetrics metrics(font);
    // The tile's width serves for both axes.
    const int x = (tile->width() - metrics.horizontalAdvance(text)) / 2;
    const int y = (tile->width() - metrics.height()) / 2;
    painter.drawText(x, y + metrics.ascent(), text);
    painter.end();
    tile->setPicture(TileImage::compacted(scratch));
}

void TForm1::N1Click()
{
    board_.gameStart(random_);
    showBoard();
}

void TForm1::N3Click()
{
    Form2->ShowModal();
}

void TForm1::ImgClick(TileImage* sender)
{
    for (int i = 1; i <= slide::numbered::kNumberedTileCount; ++i) {
        if (img_[i] == sender) {
            board_.click(i);
            showBoard();
            return;
        }
    }
}

void TForm1::Timer1Timer()
{
    board_.tick();
    showBoard();
}

void TForm1::showBoard()
{
    for (int i = 1; i <= slide::numbered::kTileControlCount; ++i) {
        if (!img_[i])
            continue; // tiles are built at creation
        const slide::Corner corner = board_.tilePosition(i);
        TileImage* tile = img_[i];
        const bool moved = tile->pos() != QPoint(corner.left, corner.top);
        tile->move(corner.left, corner.top);
        tile->setVisible(board_.tileVisible(i));
        // Described by where its control stands, so a pending step is told once it has landed.
        tile->setAccessibleDescription(TileAccessibility::placeText(slide::numbered::cellOf(corner)));
        if (moved) {
            QAccessibleEvent event(tile, QAccessible::LocationChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
    // The timer's enabled state lives twice: the board's flag decides, from its click and tick
    // rules, whether a step is pending; the window's timer mirrors it here at the end of every
    // handler, so ticks arrive exactly while the board expects one.
    Timer1->setEnabled(board_.timerEnabled());
}
