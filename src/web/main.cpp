// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The browser's entry: one page window taking the board the page's start-up has drawn and
// dealt; the start-up hands it the page's presses, those made before the code came first.
#include "web/DealFromPage.h"
#include "web/PictureBoardPage.h"

#include <emscripten/bind.h>

#include <memory>
#include <string>

using emscripten::val;

namespace {

std::unique_ptr<DealFromPage> dealRandom; // chooses each opening arrangement, the first the page's
std::unique_ptr<PictureBoardPage> page;

// A click on the board: on a tile, that tile's click; the empty slot is window background. The
// second click of a double-click is not a click, as on the desktop; a press from the keyboard or
// a screen reader (detail 0) is.
void tileClick(val event)
{
    if (event["detail"].as<int>() % 2 == 0 && event["detail"].as<int>() > 0)
        return;
    val tile = event["target"].call<val>("closest", val(".tile"));
    if (!tile.isNull())
        page->ImageClick(std::stoi(tile["dataset"]["tile"].as<std::string>()));
}

// A second click on "ファイル" closes the menu as Escape does.
void menuTitleClick(val)
{
    if (page->menuOpen())
        page->leaveMenu();
    else
        page->openMenu(true);
}

void n2Click(val)
{
    page->N2Click();
}

void startAgain(val)
{
    page->FormCreate();
}

// Escape closes the menu.
void pageKey(val event)
{
    if (page->menuOpen() && event["key"].as<std::string>() == "Escape")
        page->leaveMenu();
}

bool inMenuBar(val node)
{
    return !node.isNull() && !node.isUndefined()
        && val::global("document").call<val>("getElementById", val("MainMenu1")).call<bool>("contains", node);
}

// A press anywhere outside the menu closes it; the press does not take the focus elsewhere.
void pagePress(val event)
{
    if (!page->menuOpen() || inMenuBar(event["target"]))
        return;
    event.call<void>("preventDefault");
    page->leaveMenu();
}

// The focus leaving the menu (Tab, or another window) closes it as well.
void menuFocusOut(val event)
{
    if (page->menuOpen() && !inMenuBar(event["relatedTarget"]))
        page->leaveMenu();
}

} // namespace

EMSCRIPTEN_BINDINGS(slidegame)
{
    emscripten::function("tileClick", &tileClick);
    emscripten::function("menuTitleClick", &menuTitleClick);
    emscripten::function("n2Click", &n2Click);
    emscripten::function("startAgain", &startAgain);
    emscripten::function("pageKey", &pageKey);
    emscripten::function("pagePress", &pagePress);
    emscripten::function("menuFocusOut", &menuFocusOut);
}

int main()
{
    // Without the page's start-up there is no board to take: the stylesheet's words stay.
    const val started = val::global("slidegameStarted");
    if (started.isUndefined())
        return 0;
    const val drawn = val::global("slidegameDeal");
    dealRandom = std::make_unique<DealFromPage>(drawn.isNumber() ? drawn.as<int>() : -1);
    page = std::make_unique<PictureBoardPage>(*dealRandom);
    page->FormCreate();
    started();
}
