# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# What the screen and the page say of the board: the tiles recognised by their pictures, the
# desktop's JPEGs and the generator's SVG as the references.
import functools
import os

from PIL import Image, ImageChops, ImageStat

from common import ARRANGEMENTS, WINDOW_COLOUR, check

# The generator's output: the desktop's JPEGs and the page's SVG, one design.
TILES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "tiles"))
PICTURE = 98  # a picture's side in CSS pixels
RECOGNISED = 8  # a slot within this mean difference of a tile's picture shows that tile


def mean_difference(a, b):
    """The largest of the three channels' mean differences between two pictures of one size:
    antialiasing and JPEG's own error stay within a few levels, a wrong numeral, colour or
    offset does not."""
    return max(ImageStat.Stat(ImageChops.difference(a, b)).mean)


@functools.cache
def desktop_pictures(scale=1):
    """The desktop's pictures: 98 pixels, or 196 for screens of twice the density."""
    suffix = {1: "", 2: "@2x"}[scale]
    return {k: Image.open(os.path.join(TILES, f"tile{k:02d}{suffix}.jpg")).convert("RGB") for k in range(1, 16)}


def as_picture(pixels):
    """A slot's pixels at any ratio as 98 × 98, to be compared with the desktop's picture."""
    return pixels if pixels.size == (PICTURE, PICTURE) else pixels.resize((PICTURE, PICTURE), Image.Resampling.BOX)


def still_shot(page):
    """The screen and the client area's place, taken where the board stood before and after the
    picture: a window still being fitted to a viewport that has just changed is photographed again."""
    page.drawn()

    def still():
        origin = page.client_origin()
        image = page.shot()
        return (origin, image) if page.client_origin() == origin else None
    return page.wait("the board to stand still for its picture", still)


def registered(crop_at, reference):
    """The crop of a picture that best matches the reference, and its difference: taken where the
    page says, or a device pixel beside it. Where a box's corner lies between device pixels (the
    window's place, rounded), an engine may draw it on either."""
    best = None
    for dx, dy in [(0, 0), (0, 1), (1, 0), (0, -1), (-1, 0), (1, 1), (-1, -1), (1, -1), (-1, 1)]:
        pixels = crop_at(dx, dy)
        d = mean_difference(pixels, reference)
        if best is None or d < best[1]:
            best = (pixels, d)
        if d <= 1:
            break
    return best


def read_board(page):
    """The tile each slot shows (0 for an empty slot, None for anything else), and the worst
    difference of a recognised slot from its picture."""
    origin, image = still_shot(page)
    refs = desktop_pictures()
    board, worst = [], 0
    for slot in range(1, 17):
        pixels = page.slot_pixels(image, slot, origin)
        seen = as_picture(pixels)
        best = min(refs, key=lambda k: mean_difference(seen, refs[k]))
        d = mean_difference(seen, refs[best])
        if d > RECOGNISED:  # a device pixel beside where the page says, perhaps
            _, d = registered(lambda dx, dy: as_picture(page.slot_pixels(image, slot, origin, (dx, dy))), refs[best])
        if d <= RECOGNISED:
            board.append(best)
            worst = max(worst, d)
        elif pixels.getcolors(1) == [(pixels.width * pixels.height, WINDOW_COLOUR)]:
            board.append(0)
        else:
            board.append(None)
    return board, worst


def ax_nodes(page):
    tree = page.cdp("Accessibility.getFullAXTree")
    nodes = []
    for node in tree["nodes"]:
        if node.get("ignored"):
            continue
        value = lambda key: (node.get(key) or {}).get("value", "")
        nodes.append((value("role"), value("name"), value("description")))
    return nodes


def page_board(page):
    """The board as the page's own tile places say (0: the blank), as laid out: the dealt places
    of the stylesheet before the game's code is in, the game's own after."""
    places = page.js("return [...document.querySelectorAll('.tile')].map(t => [+t.dataset.tile, "
                     "t.offsetLeft, t.offsetTop])")
    board = [0] * 16
    for tile, left, top in places:
        board[(top - 3) // 100 * 4 + (left - 4) // 100] = tile
    return board


def dealt_board(page):
    board, worst = read_board(page)
    check(board in ARRANGEMENTS, f"board {board} is none of the three deals (worst picture difference {worst:.1f})")
    return board, worst
