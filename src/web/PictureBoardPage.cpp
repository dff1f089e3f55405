// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// The page's window: pixel places from the core's geometry, accessible names from the core's
// words, the opener and the error box of the browser.
#include "web/PictureBoardPage.h"

#include "core/GameTexts.h"
#include "core/OpeningArrangements.h"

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
    : random_(random), document_(val::global("document"))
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

// The stylesheet draws the window; every number of the board's geometry comes from here.
void PictureBoardPage::layOut()
{
    namespace picture = slide::picture;
    val style = element("Form2")["style"];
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
    for (const auto& [name, pixels] : lengths)
        style.call<void>("setProperty", val(name), val(px(pixels)));
    for (int tile = 1; tile <= picture::kTileCount; ++tile) {
        val image = images_[tile];
        image.call<void>("setAttribute", val("aria-label"), val(std::to_string(tile)));
        image["firstElementChild"].set("width", picture::kPictureSize);
        image["firstElementChild"].set("height", picture::kPictureSize);
    }
}

void PictureBoardPage::FormCreate()
{
    board_ = slide::PictureBoard();
    lselect = slide::chooseArrangement(random_);
    slide::dealArrangement(board_, lselect);
    showBoard();
    element("Form2").call<void>("setAttribute", val("data-arrangement"), val(lselect));
    setHidden(element("ended"), true);
    openMenu(false);

    // Shown when every picture is decoded (or has failed to load: then without it, not never).
    val decoding = val::array();
    for (int tile = 1; tile <= slide::picture::kTileCount; ++tile) {
        val picture = images_[tile]["firstElementChild"];
        decoding.call<void>("push", picture.call<val>("decode").call<val>("catch", val::module_property("ignore")));
    }
    val::global("Promise").call<val>("all", decoding).call<val>("then", val::module_property("reveal"));
}

void PictureBoardPage::reveal()
{
    val window = element("Form2");
    window.call<void>("removeAttribute", val("data-loading"));
    setHidden(window, false);
    element("Button1").call<void>("focus");
}

void PictureBoardPage::ImageClick(int tile)
{
    if (board_.moveTile(tile))
        showBoard();
}

void PictureBoardPage::showBoard()
{
    namespace picture = slide::picture;
    for (int tile = 1; tile <= picture::kTileCount; ++tile) {
        const slide::Corner corner = board_.position(tile);
        val image = images_[tile];
        image["style"].set("left", px(corner.left));
        image["style"].set("top", px(corner.top));
        image.call<void>("setAttribute", val("aria-description"),
                         val(slide::placeText(picture::slotPlace(picture::slotOf(corner)))));
    }
    for (int slot = 1; slot <= picture::kSlotCount; ++slot) {
        if (board_.tileInSlot(slot) == 0)
            element("board").call<void>("setAttribute", val("aria-description"),
                                        val(slide::emptySlotText(picture::slotPlace(slot))));
    }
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
    element("Button1").call<void>("focus");
}

void PictureBoardPage::N2Click()
{
    openMenu(false);
    setHidden(element("Form2"), true);
    setHidden(element("ended"), false);
    element("again").call<void>("focus");
}

void PictureBoardPage::openMenu(bool open)
{
    menuOpen_ = open;
    setHidden(element("N1menu"), !open);
    element("N1").call<void>("setAttribute", val("aria-expanded"), val(open ? "true" : "false"));
    if (open)
        element("N2").call<void>("focus");
}
