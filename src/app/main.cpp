// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The program's entry: command line, application object, style, the two windows, the message loop.
#include "CommandLine.h"
#include "DisplayChoice.h"
#include "FontEngineChoice.h"
#include "PlayerText.h"
#include "StartUpGuard.h"
#include "core/RandomSource.h"
#include "ui/startup/StartUp.h"
#include "ui/style/StyleManager.h"

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A scale factor Qt cannot lay the window out at (0, negative, absurd) is reported once and
// left out, instead of a window that never shows.
void dropUnusableScaleFactor()
{
    const char* value = std::getenv("QT_SCALE_FACTOR");
    if (!value || !*value)
        return;
    char* end = nullptr;
    const double factor = std::strtod(value, &end);
    if (*end == '\0' && std::isfinite(factor) && factor >= 0.25 && factor <= 8)
        return;
    std::fprintf(stderr, "slidegame: ignoring QT_SCALE_FACTOR=%s (a scale from 0.25 to 8 is usable)\n", value);
    qunsetenv("QT_SCALE_FACTOR");
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments(argv, argv + argc);
    const CommandLine::Parsed parsed = CommandLine::parse(arguments, PlayerText::strays());
    switch (parsed.action) {
    case CommandLine::Action::ShowHelp:
        return PlayerText::show(CommandLine::helpText(PlayerText::strays()));
    case CommandLine::Action::ShowVersion:
        return PlayerText::show(CommandLine::versionText());
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "%s\n", parsed.refusal.c_str());
        return 2;
    case CommandLine::Action::Play:
        break;
    }

    DisplayChoice::Choice display = DisplayChoice::choose(FontEngineChoice::arguments(parsed.forQt), DisplayChoice::processEnvironment(),
                                                          DisplayChoice::thisDesktop());
    if (!display.canStart) {
        std::fprintf(stderr, "%s\n", display.refusal.c_str());
        return 1;
    }

    std::vector<char*> qtArgv;
    for (std::string& argument : display.qtArguments)
        qtArgv.push_back(argument.data());
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);

    dropUnusableScaleFactor();
    StartUpGuard::catchPlatformFailure(display.tried);
    QApplication app(qtArgc, qtArgv.data());
    StartUpGuard::release();
    StartUp::prepareApplication();
    StyleManager::trySetStyle(QStringLiteral("Cyan Night"), true);

    slide::ClockSeededRandom pictureRandom;
    slide::ClockSeededRandom numberedRandom;
    StartUp::createForms(pictureRandom, numberedRandom);
    // Reading the icon and the whole font list takes milliseconds that the window need not wait for.
    StartUp::afterFirstPaint([] {
        StartUp::showIcon();
        if (!StartUp::captionsCanShow())
            std::fprintf(stderr, "%s\n", StartUp::kNoCaptionFontLine);
    });
    const int result = app.exec();
    StartUp::destroyForms();
    return result;
}
