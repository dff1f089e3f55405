// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Start-up order and application settings.
#include "ui/startup/StartUp.h"

#include "core/Look.h"
#include "core/Version.h"

#include "ui/errors/HandlerGuard.h"
#include "ui/frame/ScreenPlacement.h"
#include "ui/tiles/TileAccessibility.h"
#include "ui/tiles/TilePictures.h"
#include "ui/forms/TForm1.h"
#include "ui/forms/TForm2.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QFileInfo>

#include <optional>

namespace StartUp {

namespace {

// The icon the installation put in the hicolor theme beside the program, if there is one. A full
// theme lookup would cost several milliseconds of start-up.
std::optional<QString> installedIconPath()
{
    const QString path = QCoreApplication::applicationDirPath()
        + QStringLiteral("/../share/icons/hicolor/48x48/apps/slidegame.png");
    if (QFileInfo::exists(path))
        return QFileInfo(path).canonicalFilePath();
    return std::nullopt;
}

// Hands `action` to the event loop once the window's first exposure has been handled, which
// draws it; then goes.
class FirstExposure : public QObject {
public:
    FirstExposure(QWindow* window, std::function<void()> action) : QObject(window), action_(std::move(action))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, std::move(action_));
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

void prepareApplication()
{
    // The tile pictures are decoded while the windows are built.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        TilePictures::prefetch(TilePictures::scaleFor(screen->devicePixelRatio()));
    QApplication::setApplicationName(QStringLiteral("slidegame"));
    // No display name: Qt would append it to every other window's title on X11.
    QApplication::setApplicationVersion(QStringLiteral(SLIDEGAME_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("slidegame"));
    // The captions' faces and size, as the page has them too. Only the installed ones are named:
    // each family that is not there would be looked for again with every text that is measured
    // or drawn.
    QStringList wanted;
    for (const char* face : slide::look::kCaptionFaces)
        wanted << QString::fromUtf8(face);
    const QStringList installed = QFontDatabase::families();
    QStringList families;
    for (const QString& family : wanted) {
        if (installed.contains(family, Qt::CaseInsensitive))
            families << family;
    }
    QFont font;
    font.setFamilies(families.isEmpty() ? wanted : families);
    font.setPixelSize(slide::look::kCaptionPixels);
    QApplication::setFont(font);
    TileAccessibility::install();
}

void showIcon()
{
    QApplication::setWindowIcon(QIcon(installedIconPath().value_or(QStringLiteral(":/icon/slidegame.png"))));
}

bool captionsCanShow()
{
    return !QFontDatabase::families(QFontDatabase::Japanese).isEmpty();
}

void createForms(slide::RandomSource& pictureRandom, slide::RandomSource& numberedRandom)
{
    Form2 = new TForm2(pictureRandom);
    QObject::connect(Form2, &TForm2::closed, qApp, &QCoreApplication::quit);
    runHandler(Form2, [] { Form2->FormCreate(); });
    Form2->adjustSize();
    ScreenPlacement::centreOnScreen(Form2);
    Form2->show();

    Form1 = new TForm1(numberedRandom);
    runHandler(Form1, [] { Form1->FormCreate(); });
}

void afterFirstPaint(std::function<void()> action)
{
    QWindow* window = Form2 ? Form2->windowHandle() : nullptr;
    if (!window || window->isExposed())
        QTimer::singleShot(0, qApp, std::move(action));
    else
        new FirstExposure(window, std::move(action));
}

void destroyForms()
{
    delete Form1;
    Form1 = nullptr;
    delete Form2;
    Form2 = nullptr;
}

} // namespace StartUp
