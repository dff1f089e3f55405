// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The page's window: pixel places from the core's geometry, accessible names from the core's
// words.
#include "web/PictureBoardPage.h"


#include <string>

using emscripten::val;

namespace {

std::string px(int pixels)
{
    return std::to_string(pixels) + "px";
}

void setHidden(val node, bool hidden)
{
    node.set("hidden", hidden);
}

} // namespace

PictureBoardPage::PictureBoardPage(slide::RandomSource& random)
    : random_(random), document_(val::global("document")), form_(element("Form2"))
{
    images_.push_back(val::null());
    for (int tile = 1; tile <= slide::picture::kTileCount; ++tile)
        images_.push_back(element(("Image" + std::to_string(tile)).c_str()));
}

val PictureBoardPage::element(const char* id) const
{
    return document_.call<val>("getElementById", val(id));
}

void PictureBoardPage::FormCreate()
{
    lselect = game_.deal(random_);
    // The first deal is the one the page's start-up drew before the code came: the page shows it
    // already as a fresh game (its places, its order, its words), so nothing of it is written again.
    const bool drawnByThePage = !dealt_ && document_["documentElement"].call<val>("getAttribute", val("data-deal"))
                                               .strictlyEquals(val(std::to_string(lselect)));
    dealt_ = true;
    if (drawnByThePage)
        return;
    showBoard();
    form_.call<void>("setAttribute", val("data-arrangement"), val(lselect));
    setHidden(element("ended"), true);
    openMenu(false);
    announced_.clear();
    element("moves").set("textContent", std::string());
    reveal();
}

// At the first deal the window is on the page already, the keyboard where the player left it;
// after a game that ended it comes back with the keyboard on the button.
void PictureBoardPage::reveal()
{
    if (!form_["hidden"].as<bool>())
        return;
    setHidden(form_, false);
    focusButton();
}

// Without scrolling: a page that opens scrolled away from the window would hide its title bar.
void PictureBoardPage::focusButton()
{
    val options = val::object();
    options.set("preventScroll", true);
    element("Button1").call<void>("focus", options);
}

void PictureBoardPage::ImageClick(int tile)
{
    const slide::PictureBoardGame::Press press = game_.press(tile);
    if (press.moved)
        showBoard();
    announce(press.words);
}

// Polite: read after whatever the reader is saying. The same words twice differ by a trailing
// no-break space, so that a second press that did the same is heard again.
void PictureBoardPage::announce(const std::string& text)
{
    announced_ = announced_ == text ? text + "\u00a0" : text;
    element("moves").set("textContent", announced_);
}

// The tiles stand in the page in board order, row by row, so a screen reader meets them as a
// player sees them; each keeps its number as its name.
void PictureBoardPage::showBoard()
{
    val board = element("board");
    const slide::PictureBoardGame::View view = game_.view();
    for (const slide::PictureBoardGame::TileView& shown : view.tiles) {
        val image = images_[shown.tile];
        image["style"].set("cssText", "left: " + px(shown.corner.left) + "; top: " + px(shown.corner.top));
        image.call<void>("setAttribute", val("aria-description"), val(shown.placeWords));
        board.call<void>("appendChild", image);
    }
    board.call<void>("setAttribute", val("aria-description"), val(view.description));
}

void PictureBoardPage::N2Click()
{
    openMenu(false);
    setHidden(form_, true);
    setHidden(element("ended"), false);
    element("again").call<void>("focus");
}

void PictureBoardPage::leaveMenu()
{
    openMenu(false);
    focusButton();
}

void PictureBoardPage::openMenu(bool open)
{
    menuOpen_ = open;
    setHidden(element("N1menu"), !open);
    element("N1").call<void>("setAttribute", val("aria-expanded"), val(open ? "true" : "false"));
    if (open)
        element("N2").call<void>("focus");
}
