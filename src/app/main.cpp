// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The program's entry: command line, application object, style, the two windows, the message loop.
#include "CommandLine.h"
#include "DisplayChoice.h"
#include "StartUpGuard.h"
#include "core/RandomSource.h"
#include "ui/StartUp.h"
#include "ui/StyleManager.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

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

    DisplayChoice::Choice display = DisplayChoice::choose(arguments, DisplayChoice::processEnvironment(),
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

    StartUpGuard::catchPlatformFailure(display.tried);
    QApplication app(qtArgc, qtArgv.data());
    StartUpGuard::release();
    StartUp::prepareApplication();
    if (!StartUp::captionsCanShow())
        std::fprintf(stderr, "%s\n", StartUp::kNoCaptionFontLine);
    StyleManager::trySetStyle(QStringLiteral("Cyan Night"), true);

    slide::ClockSeededRandom pictureRandom;
    slide::ClockSeededRandom numberedRandom;
    StartUp::createForms(pictureRandom, numberedRandom);
    const int result = app.exec();
    StartUp::destroyForms();
    return result;
}
