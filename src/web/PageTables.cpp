// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Writes what the page needs of the rules before the game's code is in, from the core's own
// tables: the window's geometry, the look's colours and faces, and the tiles' places in each
// opening arrangement (as CSS), the words the start-up script shows (as a script), and the
// captions and colours of the markup and the manifest (NAME=value, one a line). Run under node
// when the site is made.
// usage: node page_tables.js css|js|markup
#include "core/BoardGeometry.h"
#include "core/GameTexts.h"
#include "core/Look.h"
#include "core/OpeningArrangements.h"
#include "core/PictureBoardGame.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

namespace picture = slide::picture;

// A JavaScript string literal of UTF-8 text with nothing to escape but quotes and backslashes.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

void writeStylesheet()
{
    std::printf(":root {\n");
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
        {"--board-left", picture::kOriginLeft},
        {"--board-top", picture::kOriginTop},
    };
    for (const auto& [name, pixels] : lengths)
        std::printf("  %s: %dpx;\n", name, pixels);
    const std::pair<const char*, slide::look::Colour> colours[] = {
        {"--window", slide::look::kWindow}, {"--navy", slide::look::kNavy}, {"--desk", slide::look::kDesk}};
    for (const auto& [name, colour] : colours)
        std::printf("  %s: rgb(%d, %d, %d);\n", name, colour.red, colour.green, colour.blue);
    std::printf("  --faces:");
    for (const char* face : slide::look::kCaptionFaces)
        std::printf(std::strchr(face, ' ') ? " \"%s\"," : " %s,", face);
    std::printf(" sans-serif;\n  --caption-size: %dpx;\n", slide::look::kCaptionPixels);
    std::printf("}\n");
    // Each arrangement's places, chosen by the start-up script before the first paint; the game
    // puts each tile's own place on it once its code is in.
    for (int deal = 0; deal < slide::kArrangementCount; ++deal)
        for (const auto& shown : slide::PictureBoardGame::viewOf(deal).tiles)
            std::printf("html[data-deal=\"%d\"] #Image%d { left: %dpx; top: %dpx; }\n", deal, shown.tile,
                        shown.corner.left, shown.corner.top);
}

void writeScript()
{
    // For each arrangement, the tiles in board order (row by row) with each one's place, as a
    // screen reader is to meet them from the first paint.
    std::printf("var DEALS = [");
    for (int deal = 0; deal < slide::kArrangementCount; ++deal) {
        std::printf(deal ? ", [" : "[");
        bool first = true;
        for (const auto& shown : slide::PictureBoardGame::viewOf(deal).tiles) {
            std::printf("%s[%d, %s]", first ? "" : ", ", shown.tile, quoted(shown.placeWords).c_str());
            first = false;
        }
        std::printf("]");
    }
    std::printf("];\n");
    // And the board's description: which slot each arrangement leaves empty.
    std::printf("var EMPTY_SLOT = [");
    for (int deal = 0; deal < slide::kArrangementCount; ++deal)
        std::printf("%s%s", deal ? ", " : "", quoted(slide::PictureBoardGame::viewOf(deal).description).c_str());
    std::printf("];\n");
    std::printf("var WEB_PAGE = %s;\n", quoted(slide::webPageAddress()).c_str());
    std::printf("var PAGE_FAILURE = %s;\n", quoted(slide::pageFailureText()).c_str());
}

} // namespace

std::string hex(slide::look::Colour colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

void writeMarkup()
{
    const std::pair<const char*, std::string> values[] = {
        {"TITLE", slide::look::kTitle},          {"BUTTON", slide::look::kButton},
        {"FILE_MENU", slide::look::kFileMenu},   {"CLOSE_ITEM", slide::look::kCloseItem},
        {"BOARD_NAME", slide::look::kBoardName}, {"THEME_COLOUR", hex(slide::look::kNavy)},
        {"DESK_COLOUR", hex(slide::look::kDesk)},
    };
    for (const auto& [name, value] : values)
        std::printf("%s=%s\n", name, value.c_str());
}

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "css")
        writeStylesheet();
    else if (what == "js")
        writeScript();
    else if (what == "markup")
        writeMarkup();
    else {
        std::fprintf(stderr, "usage: page_tables css|js|markup\n");
        return 2;
    }
    return 0;
}
