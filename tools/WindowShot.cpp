// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Saves a PNG of the running game's window "スライドゲーム" once it is painted, read from the X
// server. Used for the README's picture.
//
// usage: window_shot OUTPUT.png
#include <QGuiApplication>
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tools/X11Windows.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

Window findGameWindow(Display* display)
{
    for (const Window window : viewableTopLevels(display, 49))
        if (windowName(display, window) == "スライドゲーム")
            return window;
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // Qt only writes the PNG here
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: window_shot OUTPUT.png\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    Window window = 0;
    for (int i = 0; i < 200 && !window; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        window = findGameWindow(display);
    }
    if (!window) {
        std::fputs("window_shot: no game window\n", stderr);
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // let it paint
    XWindowAttributes a;
    XGetWindowAttributes(display, window, &a);
    XImage* shot = XGetImage(display, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                             AllPlanes, ZPixmap);
    QImage image(a.width, a.height, QImage::Format_RGB32);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            image.setPixel(x, y, static_cast<QRgb>(XGetPixel(shot, x, y)) | 0xff000000u);
    XDestroyImage(shot);
    XCloseDisplay(display);
    return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
