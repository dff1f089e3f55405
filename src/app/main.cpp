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

bool variableSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

bool platformChosen(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        if (argument == "-platform" || argument == "--platform")
            return true;
    return variableSet("QT_QPA_PLATFORM");
}

// Where a Wayland session offers an X server too (XWayland, as GNOME and KDE sessions do), the
// game takes X11, where its fixed frame and its centring behave as they should; without a
// reachable X server it falls back to Wayland. A platform the user names wins.
void preferX11(std::vector<std::string>& qtArguments)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!platformChosen(qtArguments) && variableSet("DISPLAY") && variableSet("WAYLAND_DISPLAY")) {
        qtArguments.insert(qtArguments.begin() + 1, "-platform");
        qtArguments.insert(qtArguments.begin() + 2, "xcb;wayland");
    }
#else
    (void)qtArguments;
#endif
}

// On X11 and Wayland desktops Qt finds the display through these variables, or through a
// -platform or -display option; elsewhere the platform always has one.
bool haveDisplay(const std::vector<std::string>& arguments)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    for (const std::string& argument : arguments)
        if (argument == "-display")
            return true;
    return platformChosen(arguments) || variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY");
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

    std::vector<std::string> qtArguments = arguments;
    preferX11(qtArguments);
    std::vector<char*> qtArgv;
    for (std::string& argument : qtArguments)
        qtArgv.push_back(argument.data());
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);

    StartUpGuard::catchPlatformFailure();
    QApplication app(qtArgc, qtArgv.data());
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
