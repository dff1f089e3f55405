// The program's entry: application object, style, the two windows, the message loop.
#include "StartUpGuard.h"
#include "core/RandomSource.h"
#include "ui/StartUp.h"
#include "ui/StyleManager.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool haveDisplay()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    // An explicitly chosen platform (offscreen, for instance) needs no display.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[])
{
    if (!haveDisplay()) {
        std::fputs("slidegame: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                   "start it from a desktop session, or under Xvfb with: xvfb-run -a slidegame\n",
                   stderr);
        return 1;
    }

    StartUpGuard::catchPlatformFailure();
    QApplication app(argc, argv);
    StartUpGuard::release();
    StartUp::prepareApplication();
    StyleManager::trySetStyle(QStringLiteral("Cyan Night"), true);

    slide::ClockSeededRandom pictureRandom;
    slide::ClockSeededRandom numberedRandom;
    StartUp::createForms(pictureRandom, numberedRandom);
    const int result = app.exec();
    StartUp::destroyForms();
    return result;
}
