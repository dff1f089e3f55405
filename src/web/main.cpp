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

void listen(const char* id, const char* type, const char* handler)
{
    val::global("document")
        .call<val>("getElementById", val(id))
        .call<void>("addEventListener", val(type), val::module_property(handler));
}

// A tile's click. The second click of a double-click is not a click, as on the desktop;
// a press from the keyboard or a screen reader (detail 0) is.
void tileClick(val event)
{
    if (event["detail"].as<int>() % 2 == 0 && event["detail"].as<int>() > 0)
        return;
    page->ImageClick(std::stoi(event["currentTarget"]["dataset"]["tile"].as<std::string>()));
}

// The tiles never take the focus from the button, as on the desktop.
void keepFocus(val event)
{
    event.call<void>("preventDefault");
}

void button1Click(val)
{
    page->Button1Click();
}

void menuTitleClick(val)
{
    page->openMenu(!page->menuOpen());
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

// Escape or a press anywhere outside the menu closes it, and the keyboard goes back to the button.
void pageKey(val event)
{
    if (page->menuOpen() && event["key"].as<std::string>() == "Escape") {
        page->openMenu(false);
        val::global("document").call<val>("getElementById", val("Button1")).call<void>("focus");
    }
}

void pagePointer(val event)
{
    if (!page->menuOpen())
        return;
    val target = event["target"];
    val menuBar = val::global("document").call<val>("getElementById", val("MainMenu1"));
    if (!menuBar.call<bool>("contains", target)) {
        page->openMenu(false);
        val::global("document").call<val>("getElementById", val("Button1")).call<void>("focus");
    }
}

void reveal(val)
{
    page->reveal();
}

void ignore(val) {}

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
    emscripten::function("pagePointer", &pagePointer);
    emscripten::function("reveal", &reveal);
    emscripten::function("ignore", &ignore);
}

int main()
{
    page = std::make_unique<PictureBoardPage>(dealRandom);
    for (int tile = 1; tile <= slide::picture::kTileCount; ++tile) {
        const std::string id = "Image" + std::to_string(tile);
        listen(id.c_str(), "click", "tileClick");
        listen(id.c_str(), "mousedown", "keepFocus");
    }
    listen("Button1", "click", "button1Click");
    listen("N1", "click", "menuTitleClick");
    listen("N2", "click", "n2Click");
    listen("close", "click", "n2Click");
    listen("again", "click", "startAgain");
    listen("errorOk", "click", "errorOk");
    val document = val::global("document");
    document.call<void>("addEventListener", val("keydown"), val::module_property("pageKey"));
    document.call<void>("addEventListener", val("pointerdown"), val::module_property("pagePointer"));
    page->FormCreate();
}
