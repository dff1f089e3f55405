// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The page's window: pixel places from the core's geometry, accessible names from the core's
// words, the opener and the error box of the browser.
#include "web/PictureBoardPage.h"

#include "core/GameTexts.h"
#include "core/OpeningArrangements.h"

#include <algorithm>
#include <cmath>
#include <string>

using emscripten::val;

namespace {

std::string px(int pixels)
{
    return std::to_string(pixels) + "px";
}

std::string px(double pixels)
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
    layOut();
}

val PictureBoardPage::element(const char* id) const
{
    return document_.call<val>("getElementById", val(id));
}

// The stylesheet draws the window; every number of the board's geometry comes from here, in
// one write: each call into the page costs as much as a dozen of them would together.
void PictureBoardPage::layOut()
{
    namespace picture = slide::picture;
    const std::pair<const char*, int> lengths[] = {
        {"--client-width", picture::kClientWidth},
        {"--client-height", picture::kClientHeight},
        {"--board-height", picture::kBoardBottom},
        {"--tile-size", picture::kTileControlSize},
        {"--picture-size", picture::kPictureSize},
        {"--button-left", picture::kButtonRect.left},
        {"--button-top", picture::kButtonRect.top},
        {"--button-width", picture::kButtonRect.width},
        {"--button-height", picture::kButtonRect.height},
    };
    std::string declarations;
    for (const auto& [name, pixels] : lengths)
        declarations += std::string(name) + ": " + px(pixels) + "; ";
    form_["style"].set("cssText", declarations);
}

void PictureBoardPage::FormCreate()
{
    board_ = slide::PictureBoard();
    lselect = slide::chooseArrangement(random_);
    slide::dealArrangement(board_, lselect);
    showBoard();
    form_.call<void>("setAttribute", val("data-arrangement"), val(lselect));
    setHidden(element("ended"), true);
    openMenu(false);
    announced_.clear();
    element("moves").set("textContent", std::string());
    reveal();
}

// The focus first: it needs the window laid out, as the fit does, and the fit's writes would
// have it laid out again.
void PictureBoardPage::reveal()
{
    setHidden(element("loading"), true);
    setHidden(form_, false);
    focusButton();
    fitToScreen();
}

// Measured on the window's own box (its frame comes from the stylesheet), in the viewport less
// the licence line at the bottom. The scale is applied from the top-left corner.
void PictureBoardPage::fitToScreen()
{
    val& form = form_;
    if (form["hidden"].as<bool>())
        return;
    val root = document_["documentElement"];
    const double ratio = val::global("window")["devicePixelRatio"].as<double>();
    val style = form["style"];
    const double width = root["clientWidth"].as<double>();
    const double height = root["clientHeight"].as<double>() - element("footer")["offsetHeight"].as<double>() - 8;
    const double outerWidth = form["offsetWidth"].as<double>();
    const double outerHeight = form["offsetHeight"].as<double>();
    // Rounded down as it is written out: a window a hair wider than the viewport scrolls it.
    const double fit = std::floor(std::max(0.1, std::min({1.0, width / outerWidth, height / outerHeight})) * 1e6) / 1e6;
    // 1:1, the tiles' corners are put on whole device pixels, so that no picture is resampled (at
    // 1.25 and 1.5 the window's own corner is then between two); scaled, the window's corner is.
    // Read from the layout just made, before anything of the window changes.
    double tileLeft = 0;
    double tileTop = 0;
    if (fit == 1) {
        for (val box = images_[1]; !box.isNull() && !box.strictlyEquals(form); box = box["offsetParent"]) {
            tileLeft += box["offsetLeft"].as<double>();
            tileTop += box["offsetTop"].as<double>();
        }
    }
    style.call<void>("setProperty", val("--fit"), val(std::to_string(fit)));
    form.call<void>("toggleAttribute", val("data-scaled"), val(fit < 1));
    const auto onDevicePixels = [ratio](double free, double inside) {
        const double corner = std::floor((std::max(0.0, free / 2) + inside) * ratio) / ratio - inside;
        return corner >= 0 ? corner : std::ceil(inside * ratio) / ratio - inside;
    };
    style.call<void>("setProperty", val("--left"), val(px(onDevicePixels(width - outerWidth * fit, tileLeft))));
    style.call<void>("setProperty", val("--top"), val(px(onDevicePixels(height - outerHeight * fit, tileTop))));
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
    const bool moved = board_.moveTile(tile);
    if (moved)
        showBoard();
    namespace picture = slide::picture;
    const slide::Place empty = picture::slotPlace(emptySlot());
    announce(moved ? slide::movedText(tile, picture::slotPlace(picture::slotOf(board_.position(tile))), empty)
                   : slide::notMovedText(tile, empty));
}

// Polite: read after whatever the reader is saying. The same words twice differ by a trailing
// no-break space, so that a second press that did the same is heard again.
void PictureBoardPage::announce(const std::string& text)
{
    announced_ = announced_ == text ? text + "\u00a0" : text;
    element("moves").set("textContent", announced_);
}

int PictureBoardPage::emptySlot() const
{
    for (int slot = 1; slot <= slide::picture::kSlotCount; ++slot)
        if (board_.tileInSlot(slot) == 0)
            return slot;
    return slide::picture::kSlotCount;
}

// The tiles stand in the page in board order, row by row, so a screen reader meets them as a
// player sees them; each keeps its number as its name.
void PictureBoardPage::showBoard()
{
    namespace picture = slide::picture;
    val board = element("board");
    for (int slot = 1; slot <= picture::kSlotCount; ++slot) {
        const int tile = board_.tileInSlot(slot);
        if (tile == 0)
            continue;
        const slide::Corner corner = board_.position(tile);
        val image = images_[tile];
        image["style"].set("cssText", "left: " + px(corner.left) + "; top: " + px(corner.top));
        image.call<void>("setAttribute", val("aria-description"), val(slide::placeText(picture::slotPlace(slot))));
        board.call<void>("appendChild", image);
    }
    board.call<void>("setAttribute", val("aria-description"), val(slide::emptySlotText(picture::slotPlace(emptySlot()))));
}

// The tab is opened empty inside the click, so no popup blocker stops it and a refusal is seen;
// it loses its link back to the game before it is sent to the address.
void PictureBoardPage::Button1Click()
{
    val tab = val::global("window").call<val>("open", std::string(), std::string("_blank"));
    if (tab.isNull() || tab.isUndefined()) {
        showErrorBox(slide::pageFailureText());
        return;
    }
    tab.set("opener", val::null());
    tab["location"].set("href", slide::webPageAddress());
}

void PictureBoardPage::showErrorBox(const std::string& text)
{
    val box = element("errorBox");
    if (box["open"].as<bool>())
        return; // one box for one failure at a time
    element("errorText").set("textContent", text);
    box.call<void>("showModal");
    element("errorOk").call<void>("focus");
}

void PictureBoardPage::closeErrorBox()
{
    element("errorBox").call<void>("close");
    focusButton();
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
