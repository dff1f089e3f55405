// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// What the window tests share: the application as the program prepares it, pixel counts on
// grabbed pictures, and process-wide settings undone by scope whether a check passed or not.
#pragma once

#include "ui/startup/StartUp.h"
#include "ui/style/StyleManager.h"

#include <QColor>
#include <QDesktopServices>
#include <QImage>
#include <QObject>
#include <QString>

#include <cstdlib>
#include <functional>

namespace WindowTestKit {

inline const QColor kWindowColour{227, 229, 234};
inline const QColor kNavy{50, 60, 115};

// The application's settings and the "Cyan Night" style, as start-up applies them.
inline void prepareStyledApplication()
{
    StartUp::prepareApplication();
    StyleManager::trySetStyle(QStringLiteral("Cyan Night"), false);
}

inline int countWhere(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixelColor(x, y));
    return count;
}

// Pixels within `tolerance` of the colour in each channel.
inline int countPixels(const QImage& image, const QColor& colour, int tolerance = 0)
{
    return countWhere(image, [&](const QColor& c) {
        return std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
            && std::abs(c.blue() - colour.blue()) <= tolerance;
    });
}

// Text pixels, anti-aliased edges included: light ones (white text on navy) or dark ones
// (black text on the light face).
inline int countLight(const QImage& image)
{
    return countWhere(image, [](const QColor& c) { return c.lightness() > 150; });
}
inline int countDark(const QImage& image)
{
    return countWhere(image, [](const QColor& c) { return c.lightness() < 100; });
}

// Dark blue: the navy face, shading included.
inline int countNavyish(const QImage& image)
{
    return countWhere(image, [](const QColor& c) {
        return c.blue() > c.red() + 30 && c.blue() > c.green() + 20 && c.red() < 120;
    });
}

// Sends a URL scheme to a receiver's slot while it lives; the handler is removed again when the
// scope ends, also when a check fails on the way.
class UrlHandlerScope {
public:
    UrlHandlerScope(const QString& scheme, QObject* receiver, const char* method) : scheme_(scheme)
    {
        QDesktopServices::setUrlHandler(scheme_, receiver, method);
    }
    ~UrlHandlerScope() { QDesktopServices::unsetUrlHandler(scheme_); }
    UrlHandlerScope(const UrlHandlerScope&) = delete;
    UrlHandlerScope& operator=(const UrlHandlerScope&) = delete;

private:
    QString scheme_;
};

} // namespace WindowTestKit
