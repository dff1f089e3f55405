// The program's entry: command line, application object, style, the two windows, the message loop.
#include "CommandLine.h"
#include "StartUpGuard.h"
#include "core/RandomSource.h"
#include "ui/StartUp.h"
#include "ui/StyleManager.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// On X11 and Wayland desktops Qt finds the display through these variables, or through a
// -platform or -display option; elsewhere the platform always has one.
bool haveDisplay(const std::vector<std::string>& arguments)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    for (const std::string& argument : arguments)
        if (argument.rfind("-platform", 0) == 0 || argument.rfind("--platform", 0) == 0 || argument == "-display")
            return true;
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
    (void)arguments;
    return true;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv, argv + argc);
    const CommandLine::Parsed parsed = CommandLine::parse(arguments);
    switch (parsed.action) {
    case CommandLine::Action::ShowHelp:
        std::fputs(CommandLine::helpText().c_str(), stdout);
        return 0;
    case CommandLine::Action::ShowVersion:
        std::fputs(CommandLine::versionText().c_str(), stdout);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "%s\n", parsed.refusal.c_str());
        return 2;
    case CommandLine::Action::Play:
        break;
    }

    if (!haveDisplay(arguments)) {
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
