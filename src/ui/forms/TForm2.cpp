// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Picture board window: controls from its fixed description, handlers that hand clicks to the
// board's rules and put the controls where the rules say.
#include "ui/forms/TForm2.h"

#include "core/Look.h"
#include "ui/forms/BoardArea.h"
#include "ui/errors/ErrorBox.h"
#include "ui/errors/HandlerGuard.h"
#include "ui/frame/FixedFrame.h"
#include "ui/input/KeyRepeatFilter.h"
#include "ui/input/MenuBarKeys.h"
#include "ui/tiles/TilePictures.h"
#include "ui/opener/WebPage.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QPushButton>
#include <QShowEvent>
#include <QWindow>

#include <stdexcept>

TForm2* Form2 = nullptr;

TForm2::TForm2(slide::RandomSource& random, QWidget* parent) : QMainWindow(parent), random_(random)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString::fromUtf8(slide::look::kTitle));
    buildControls();
}

void TForm2::buildControls()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("client"));
    area->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(area);

    // The button is first in the tab order and the only control that takes the focus.
    Button1 = new QPushButton(QString::fromUtf8(slide::look::kButton), area);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(kButtonRect);
    Button1->setAutoDefault(true); // Enter clicks the focused button, as Space does
    KeyRepeatFilter::install(Button1); // a key held down opens one page
    connectHandler(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The board's tiles lie in a grouping of their own at the client's origin, so their Left
    // and Top are client pixels all the same.
    boardArea_ = new BoardArea(area);
    boardArea_->setObjectName(QStringLiteral("board"));
    boardArea_->setGeometry(0, 0, kClientWidth, slide::picture::kBoardBottom);
    boardArea_->setAccessibleName(QString::fromUtf8(slide::look::kBoardName));
    for (int tile = 1; tile <= slide::picture::kTileCount; ++tile) {
        auto* image = new TileImage(boardArea_);
        image->setObjectName(QStringLiteral("Image%1").arg(tile));
        image->setAccessibleName(QString::number(tile));
        const slide::Corner home = slide::picture::slotCorner(tile);
        image->setGeometry(home.left, home.top, slide::picture::kTileControlSize, slide::picture::kTileControlSize);
        connectHandler(image, &TileImage::clicked, this, [this, tile] { ImageClick(tile); });
        images_[tile] = image;
    }

    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    N1 = MainMenu1->addMenu(QString::fromUtf8(slide::look::kFileMenu));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = N1->addAction(QString::fromUtf8(slide::look::kCloseItem));
    N2->setObjectName(QStringLiteral("N2"));
    connectHandler(N2, &QAction::triggered, this, [this] { N2Click(); });
    MenuBarKeys::install(MainMenu1);

    FixedFrame::keep(this); // the user cannot resize the window
    Button1->setFocus();
    showPictures();
    showBoard();
}

// The tile pictures that suit the screen's density; again when the window moves to a screen of
// another density.
void TForm2::showPictures()
{
    const int scale = TilePictures::scaleFor(devicePixelRatioF());
    if (scale == pictureScale_)
        return;
    pictureScale_ = scale;
    for (int tile = 1; tile <= slide::picture::kTileCount; ++tile)
        runHandler(this, [this, tile, scale] { images_[tile]->setPicture(TilePictures::picture(tile, scale)); });
}

void TForm2::showEvent(QShowEvent* event)
{
    if (!screenWatched_ && windowHandle()) {
        connect(windowHandle(), &QWindow::screenChanged, this, [this] { showPictures(); });
        screenWatched_ = true;
    }
    showPictures();
    QMainWindow::showEvent(event);
}

void TForm2::FormCreate()
{
    lselect = game_.deal(random_);
    showBoard();
}

void TForm2::ImageClick(int tile)
{
    if (game_.press(tile).moved)
        showBoard();
}

void TForm2::showBoard()
{
    const slide::PictureBoardGame::View view = game_.view();
    for (const slide::PictureBoardGame::TileView& shown : view.tiles) {
        TileImage* image = images_[shown.tile];
        if (image->pos() == QPoint(shown.corner.left, shown.corner.top) && !image->accessibleDescription().isEmpty())
            continue;
        image->move(shown.corner.left, shown.corner.top);
        image->setAccessibleDescription(QString::fromStdString(shown.placeWords));
        QAccessibleEvent moved(image, QAccessible::LocationChanged);
        QAccessible::updateAccessibility(&moved);
    }
    boardArea_->setAccessibleDescription(QString::fromStdString(view.description));
}

// When the page cannot be opened, now or once the opener has given up, the player is told so:
// once while the box is up, however many presses fail meanwhile.
void TForm2::Button1Click()
{
    WebPage::open(this, [this] {
        if (failureBoxUp_)
            return;
        failureBoxUp_ = true;
        runHandler(this, [this] { showErrorBox(this, WebPage::failureText()); });
        failureBoxUp_ = false;
    });
}

void TForm2::N2Click()
{
    close();
}

int TForm2::ShowModal()
{
    if (isVisible())
        throw std::runtime_error("表示中のウィンドウをモーダルにできません");
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    const auto connection = connect(this, &TForm2::closed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
    disconnect(connection);
    setWindowModality(Qt::NonModal);
    return 0;
}

void TForm2::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit closed();
}
