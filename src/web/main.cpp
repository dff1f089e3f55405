// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The browser's entry: one page window, the page's events bound to its handlers.
#include "web/PictureBoardPage.h"

#include <emscripten/bind.h>

#include <memory>
#include <string>

using emscripten::val;

namespace {

slide::ClockSeededRandom dealRandom; // chooses each opening arrangement
std::unique_ptr<PictureBoardPage> page;

void listen(const val& document, const char* id, const char* type, const char* handler)
{
    document.call<val>("getElementById", val(id)).call<void>("addEventListener", val(type), val::module_property(handler));
}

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

// Nothing on the board takes the focus from the button, as on the desktop.
void keepFocus(val event)
{
    event.call<void>("preventDefault");
}

void button1Click(val)
{
    page->Button1Click();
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

void errorOk(val)
{
    page->closeErrorBox();
}

// A held key presses a button once, as on the desktop: the key's repeats are not presses (Enter
// presses on every repeat otherwise; one tab, at most one box, and a box that stays up).
// Escape closes the menu.
void pageKey(val event)
{
    const std::string key = event["key"].as<std::string>();
    if (event["repeat"].as<bool>() && (key == "Enter" || key == " ")) {
        event.call<void>("preventDefault");
        return;
    }
    if (page->menuOpen() && key == "Escape")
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

void viewportChange(val)
{
    page->fitToScreen();
}

} // namespace

EMSCRIPTEN_BINDINGS(slidegame)
{
    emscripten::function("tileClick", &tileClick);
    emscripten::function("keepFocus", &keepFocus);
    emscripten::function("button1Click", &button1Click);
    emscripten::function("menuTitleClick", &menuTitleClick);
    emscripten::function("n2Click", &n2Click);
    emscripten::function("startAgain", &startAgain);
    emscripten::function("errorOk", &errorOk);
    emscripten::function("pageKey", &pageKey);
    emscripten::function("pagePress", &pagePress);
    emscripten::function("menuFocusOut", &menuFocusOut);
    emscripten::function("viewportChange", &viewportChange);
}

int main()
{
    page = std::make_unique<PictureBoardPage>(dealRandom);
    const val document = val::global("document");
    listen(document, "board", "click", "tileClick");
    listen(document, "board", "mousedown", "keepFocus");
    listen(document, "Button1", "click", "button1Click");
    listen(document, "N1", "click", "menuTitleClick");
    listen(document, "N2", "click", "n2Click");
    listen(document, "close", "click", "n2Click");
    listen(document, "again", "click", "startAgain");
    listen(document, "errorOk", "click", "errorOk");
    listen(document, "MainMenu1", "focusout", "menuFocusOut");
    document.call<void>("addEventListener", val("keydown"), val::module_property("pageKey"), true);
    document.call<void>("addEventListener", val("mousedown"), val::module_property("pagePress"), true);
    val::global("window").call<void>("addEventListener", val("resize"), val::module_property("viewportChange"));
    page->FormCreate();
}
