// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The picture board window's controls, built with plain Qt: a menu bar, fifteen 100 x 100 labels
// showing the tile pictures (read by Qt's own JPEG reader; at ratio 2 those drawn at twice the
// size), and the button.
//
// usage: bare_window ASSETS_DIR
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString assets = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("assets");
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("スライドゲーム"));
    auto* area = new QWidget(&window);
    area->setFixedSize(404, 441);
    window.setCentralWidget(area);
    for (int tile = 1; tile <= 15; ++tile) {
        auto* label = new QLabel(area);
        label->setGeometry(4 + 100 * ((tile - 1) % 4), 3 + 100 * ((tile - 1) / 4), 100, 100);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The pictures drawn at twice the size where the screen has twice the pixels, as any Qt
        // program that looks sharp there does it.
        const bool twice = window.devicePixelRatioF() >= 1.5;
        QPixmap picture(assets + QStringLiteral("/tiles/tile%1%2.jpg").arg(tile, 2, 10, QLatin1Char('0'))
                                     .arg(twice ? QStringLiteral("@2x") : QString()));
        picture.setDevicePixelRatio(twice ? 2 : 1);
        label->setPixmap(picture);
    }
    auto* button = new QPushButton(QStringLiteral("お気軽にどうぞ。"), area);
    button->setGeometry(3, 405, 400, 36);
    window.menuBar()->addMenu(QStringLiteral("ファイル"))->addAction(QStringLiteral("閉じる"), &window, &QWidget::close);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.adjustSize();
    window.move(window.screen()->availableGeometry().center() - QPoint(window.width() / 2, window.height() / 2));
    window.show();
    return app.exec();
}
