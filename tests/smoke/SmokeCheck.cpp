// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The スライドゲーム developers
// Looks at the running game from outside through X11: exactly one visible top-level window,
// titled "スライドゲーム", whose tiles on screen are the tile pictures in one of the three opening
// arrangements on the style's window colour. Then asks the window to close, as a window manager's close button does.
#include "core/JpegDecoder.h"
#include "core/OpeningArrangements.h"
#include "tools/X11Windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using slide::DecodedPicture;

std::vector<DecodedPicture> tilePictures()
{
    std::vector<DecodedPicture> pictures;
    for (int tile = 1; tile <= 15; ++tile) {
        char name[32];
        std::snprintf(name, sizeof name, "/tiles/tile%02d.jpg", tile);
        std::ifstream file(std::string(SLIDEGAME_ASSETS_DIR) + name, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        pictures.push_back(slide::decodeJpeg(bytes));
    }
    return pictures;
}

bool pictureAt(XImage* screen, const DecodedPicture& picture, int left, int top)
{
    if (left + picture.width > screen->width || top + picture.height > screen->height)
        return false;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned long pixel = XGetPixel(screen, left + x, top + y);
            const std::uint8_t* expected = &picture.rgb[(y * picture.width + x) * 3];
            const int r = static_cast<int>((pixel >> 16) & 0xff);
            const int g = static_cast<int>((pixel >> 8) & 0xff);
            const int b = static_cast<int>(pixel & 0xff);
            if (std::abs(r - expected[0]) > 2 || std::abs(g - expected[1]) > 2 || std::abs(b - expected[2]) > 2)
                return false;
        }
    }
    return true;
}

// The tiles seen in the sixteen slots of a board whose first slot's corner is at (left, top),
// 0 for the one empty slot; nothing when a slot shows no tile picture or more than one is empty.
std::optional<std::array<int, 16>> slotsAt(XImage* screen, const std::vector<DecodedPicture>& pictures, int left,
                                           int top)
{
    std::array<int, 16> slots{};
    int empty = 0;
    for (int slot = 1; slot <= 16; ++slot) {
        const int x = left + 100 * ((slot - 1) % 4);
        const int y = top + 100 * ((slot - 1) / 4);
        for (int tile = 1; tile <= 15 && slots[slot - 1] == 0; ++tile)
            if (x >= 0 && y >= 0 && pictureAt(screen, pictures[tile - 1], x, y))
                slots[slot - 1] = tile;
        if (slots[slot - 1] == 0 && ++empty > 1)
            return std::nullopt;
    }
    return slots;
}

// The tile shown in each slot for the board drawn `menuHeight` pixels below the window's top,
// the blank in its home slot as every opening arrangement has it.
std::optional<std::array<int, 16>> boardOnScreen(XImage* screen, const std::vector<DecodedPicture>& pictures,
                                                 int menuHeight)
{
    const auto slots = slotsAt(screen, pictures, 4, menuHeight + 3);
    if (!slots || (*slots)[15] != 0)
        return std::nullopt;
    return slots;
}

struct FoundBoard {
    int left;
    int top;
    std::array<int, 16> slots;
};

// A board anywhere on the screen: a tile picture, then the slot it stands in.
std::optional<FoundBoard> findBoard(XImage* screen, const std::vector<DecodedPicture>& pictures)
{
    for (int y = 0; y + 98 <= screen->height; ++y) {
        for (int x = 0; x + 98 <= screen->width; ++x) {
            const unsigned long pixel = XGetPixel(screen, x, y);
            for (const DecodedPicture& picture : pictures) {
                const std::uint8_t* first = picture.rgb.data();
                if (std::abs(static_cast<int>((pixel >> 16) & 0xff) - first[0]) > 2
                    || std::abs(static_cast<int>((pixel >> 8) & 0xff) - first[1]) > 2
                    || std::abs(static_cast<int>(pixel & 0xff) - first[2]) > 2 || !pictureAt(screen, picture, x, y))
                    continue;
                for (int slot = 0; slot < 16; ++slot)
                    if (const auto slots = slotsAt(screen, pictures, x - 100 * (slot % 4), y - 100 * (slot / 4)))
                        return FoundBoard{x - 100 * (slot % 4), y - 100 * (slot / 4), *slots};
            }
        }
    }
    return std::nullopt;
}

bool windowColourAt(XImage* screen, int x, int y)
{
    const unsigned long pixel = XGetPixel(screen, x, y);
    return ((pixel >> 16) & 0xff) == 227 && ((pixel >> 8) & 0xff) == 229 && (pixel & 0xff) == 234;
}

int arrangementOf(const std::array<int, 16>& slots)
{
    for (int lselect = 0; lselect < slide::kArrangementCount; ++lselect) {
        const auto& tileSlots = slide::arrangementSlots(lselect);
        bool same = slots[15] == 0;
        for (int tile = 1; tile <= 15; ++tile)
            same = same && slots[tileSlots[tile - 1] - 1] == tile;
        if (same)
            return lselect;
    }
    return -1;
}

void askToClose(Display* display, Window window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

int fail(const std::string& why)
{
    std::fprintf(stderr, "smoke: %s\n", why.c_str());
    return 1;
}

} // namespace

// Looks for the board anywhere on the whole screen (inside a nested compositor's window, say)
// and prints the corner of its first slot and the tile in each slot, 0 for the empty one.
int findBoardOnScreen(Display* display, const std::vector<DecodedPicture>& pictures)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        XImage* screen = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                                   static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        const auto found = screen ? findBoard(screen, pictures) : std::nullopt;
        if (screen)
            XDestroyImage(screen);
        if (found) {
            std::printf("%d %d", found->left, found->top);
            for (const int tile : found->slots)
                std::printf(" %d", tile);
            std::printf("\n");
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return fail("no board anywhere on the screen");
}

// Waits for a viewable top-level X window titled "スライドゲーム": the game took X11.
int findX11Window(Display* display)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const Window window : viewableTopLevels(display, 10))
            if (windowName(display, window) == "スライドゲーム")
                return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return fail("no X11 window titled 'スライドゲーム'");
}

// Waits for a viewable top-level window that is not the game's (a menu drop-down, a box) and
// prints its left, top, width and height on the screen.
int findOtherWindow(Display* display)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        for (const Window window : viewableTopLevels(display, 10)) {
            if (windowName(display, window) == "スライドゲーム")
                continue;
            XWindowAttributes attributes;
            XGetWindowAttributes(display, window, &attributes);
            std::printf("%d %d %d %d\n", attributes.x, attributes.y, attributes.width, attributes.height);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return fail("no window besides the game's");
}

// What is wrong with the icon the window carries for the window manager and the taskbar
// (_NET_WM_ICON), if anything: it must be the game's 48-pixel picture (assets/icon/slidegame.png:
// navy at the corner, the pale figure at the centre), not none or Qt's generic one.
std::optional<std::string> iconProblem(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 20, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data)
            != Success
        || !data)
        return "the window has no icon (_NET_WM_ICON)";
    // Xlib hands 32-bit items as longs: width, height, then ARGB pixels, for each size.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    std::optional<std::string> problem = "the window's icon has no 48x48 picture";
    for (unsigned long at = 0; at + 2 <= items;) {
        const unsigned long width = values[at];
        const unsigned long height = values[at + 1];
        if (at + 2 + width * height > items)
            break;
        if (width == 48 && height == 48) {
            const unsigned long corner = values[at + 2] & 0xffffffff;
            const unsigned long centre = values[at + 2 + 24 * 48 + 24] & 0xffffffff;
            char text[96];
            std::snprintf(text, sizeof text, "the 48x48 icon is not the game's: corner %08lX, centre %08lX", corner,
                          centre);
            problem = corner == 0xFF181848 && centre == 0xFFF8E8F0 ? std::nullopt : std::optional<std::string>(text);
            break;
        }
        at += 2 + width * height;
    }
    XFree(data);
    return problem;
}

// With --board, only prints the tile seen in each slot (0 for the empty one) and leaves the
// game running: other tests compare it with what they read elsewhere. With --geometry, prints
// instead the window's left, top, width and height on the screen and the menu bar's height
// above the board. --other-window waits for a second window; --windows N for exactly N; --count-windows
// counts them now. --find-board looks for
// the board on the whole screen; --x11-window only waits for the game's X11 window; --pixel X Y
// prints the screen's colour there, --pixel X Y WINDOW that window's own (X Y inside it: an
// Xwayland's root window shows nothing of its windows).
int main(int argc, char* argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool boardOnly = mode == "--board";
    const bool geometryOnly = mode == "--geometry";
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return fail("cannot open the display");
    const std::vector<DecodedPicture> pictures = tilePictures();
    if (mode == "--find-board") {
        const int status = findBoardOnScreen(display, pictures);
        XCloseDisplay(display);
        return status;
    }
    if (mode == "--pixel" && (argc == 4 || argc == 5)) { // the colour at X Y, as RRGGBB
        const Window from = argc == 5 ? static_cast<Window>(std::strtoul(argv[4], nullptr, 0)) : DefaultRootWindow(display);
        XImage* pixel = XGetImage(display, from, std::atoi(argv[2]), std::atoi(argv[3]), 1, 1, AllPlanes, ZPixmap);
        if (!pixel)
            return fail("no such pixel");
        std::printf("%06lX\n", XGetPixel(pixel, 0, 0) & 0xffffff);
        XDestroyImage(pixel);
        XCloseDisplay(display);
        return 0;
    }
    if (mode == "--count-windows") { // the visible top-level windows now, without waiting
        std::printf("%zu\n", viewableTopLevels(display, 10).size());
        XCloseDisplay(display);
        return 0;
    }
    if (mode == "--windows" && argc == 3) { // waits for exactly N visible top-level windows
        const std::size_t wanted = static_cast<std::size_t>(std::atoi(argv[2]));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::size_t count = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            count = viewableTopLevels(display, 10).size();
            if (count == wanted)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        XCloseDisplay(display);
        std::printf("%zu\n", count);
        return count == wanted ? 0 : fail("not " + std::to_string(wanted) + " visible windows");
    }
    if (mode == "--other-window") {
        const int status = findOtherWindow(display);
        XCloseDisplay(display);
        return status;
    }
    if (mode == "--x11-window") {
        const int status = findX11Window(display);
        XCloseDisplay(display);
        return status;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string lastProblem = "no window appeared";
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::vector<Window> shown = viewableTopLevels(display, 10);
        if (shown.size() != 1) {
            lastProblem = std::to_string(shown.size()) + " visible top-level windows";
            continue;
        }
        const Window window = shown.front();
        if (windowName(display, window) != "スライドゲーム") {
            lastProblem = "window titled '" + windowName(display, window) + "'";
            continue;
        }
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        XImage* screen = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                   static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!screen)
            continue;
        lastProblem = "the tile pictures are not on screen";
        for (int menuHeight = 0; menuHeight <= 60; ++menuHeight) {
            const auto slots = boardOnScreen(screen, pictures, menuHeight);
            if (!slots)
                continue;
            if (boardOnly || geometryOnly) {
                int left = 0;
                int top = 0;
                Window child = 0;
                XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
                if (geometryOnly)
                    std::printf("%d %d %d %d %d", left, top, attributes.width, attributes.height, menuHeight);
                else
                    for (const int tile : *slots)
                        std::printf("%d ", tile);
                std::printf("\n");
                XDestroyImage(screen);
                XCloseDisplay(display);
                return 0;
            }
            const int lselect = arrangementOf(*slots);
            if (lselect < 0) {
                lastProblem = "the tiles on screen are in no opening arrangement";
                break;
            }
            // The style's window colour shows left of the board and in the gaps between tiles.
            if (!windowColourAt(screen, 1, menuHeight + 50) || !windowColourAt(screen, 102, menuHeight + 50)) {
                lastProblem = "the window background is not the style's colour (227, 229, 234)";
                break;
            }
            XDestroyImage(screen);
            // The icon is given once the window has been drawn.
            if (const auto problem = iconProblem(display, window)) {
                lastProblem = *problem;
                screen = nullptr;
                break;
            }
            std::printf("smoke: one window 'スライドゲーム', %dx%d, arrangement %d on screen, with the game's icon\n",
                        attributes.width, attributes.height, lselect);
            askToClose(display, window);
            XCloseDisplay(display);
            return 0;
        }
        if (screen)
            XDestroyImage(screen);
    }
    XCloseDisplay(display);
    return fail(lastProblem);
}
