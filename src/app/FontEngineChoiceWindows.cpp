// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Windows draws its text crisply (ClearType) and keeps it; Wine's rendering of the same calls is
// faint, and Qt's FreeType engine, which reads the same fonts, draws the captions as dark as
// on Linux.
#include "FontEngineChoice.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace FontEngineChoice {

namespace {

bool underWine()
{
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

} // namespace

std::vector<std::string> arguments(std::vector<std::string> forQt)
{
    const bool platformChosen = std::any_of(forQt.begin(), forQt.end(), [](const std::string& argument) {
        return argument == "-platform" || argument == "--platform";
    });
    const char* environment = std::getenv("QT_QPA_PLATFORM");
    if (!platformChosen && !(environment && *environment) && underWine())
        forQt.insert(forQt.end(), {"-platform", "windows:fontengine=freetype"});
    return forQt;
}

} // namespace FontEngineChoice
