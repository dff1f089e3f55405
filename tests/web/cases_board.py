# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The board: its pictures, the move rule, every screen.
import functools
import os
import tempfile

from PIL import Image

from board_reading import (TILES, dealt_board, desktop_pictures, mean_difference, page_board, read_board, registered,
                           still_shot)
from common import ARRANGEMENTS, Case, check, slot_corner

PARITY = 4  # mean difference from the desktop's picture of the same design (measured: under 3)
SAME_DRAWING = 3  # from the same design drawn by the same browser at the same ratio (measured: under 2.4)


def reference_shot(page, corner, board):
    """The generator's SVG drawn by this browser at the session's ratio on a page of its own (no
    stylesheet of the game's), each tile where the game's window showed it: in a fixed box at
    the window's corner, at its slot's place in the client area. An engine draws a fixed box at
    a fraction of a pixel, and a tile between two device pixels (at 2.625 every other column),
    a little differently: this is the design as the browser draws it there, to which the page's
    tiles are compared."""
    folder = os.path.join(page.server.directory, "reference-tiles")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(TILES, "tiles.svg"), encoding="utf-8") as f:
        definitions = f.read()
    places = {tile: (CLIENT[0] + x, CLIENT[1] + y) for tile, (x, y) in
              ((tile, slot_corner(slot)) for slot, tile in enumerate(board, 1) if tile)}
    uses = "".join(
        f'<svg width="98" height="98" viewBox="0 0 98 98" style="position:absolute;left:{x}px;top:{y}px">'
        f'<use href="#tile{k}"/></svg>' for k, (x, y) in places.items())
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(f'<!DOCTYPE html><html><body style="margin:0;background:#fff">{definitions}'
                f'<div style="position:fixed;left:{corner[0]}px;top:{corner[1]}px">{uses}</div></body></html>')
    page.go(page.origin + "reference-tiles/")
    page.wait("the reference tiles", lambda: page.js(
        "return document.readyState === 'complete' && document.querySelectorAll('svg').length === 16"))
    page.drawn()
    image = page.shot()
    r = page.ratio
    boxes = {k: (round((corner[0] + x) * r), round((corner[1] + y) * r)) for k, (x, y) in places.items()}
    return {k: image.crop((x, y, x + int(98 * r), y + int(98 * r))) for k, (x, y) in boxes.items()}


CLIENT = (8, 52)  # the client area's corner in the window: the frame, the title and menu bars


def page_tiles(page):
    """Each tile's picture as the page shows it, at the session's ratio, by its number: a crop of
    the screen where the page says it is, or given a shift, some device pixels beside it."""
    board, _ = dealt_board(page)
    origin, image = still_shot(page)
    return {tile: functools.partial(lambda slot, dx, dy: page.slot_pixels(image, slot, origin, (dx, dy)), slot)
            for slot, tile in enumerate(board, 1) if tile}


def keep_pictures(name, *pictures):
    """Pictures a failing case compared, side by side in one file, for whoever reads the log."""
    width = sum(p.width for p in pictures) + 8 * (len(pictures) - 1)
    sheet = Image.new("RGB", (width, max(p.height for p in pictures)), (255, 255, 255))
    x = 0
    for picture in pictures:
        sheet.paste(picture, (x, 0))
        x += picture.width + 8
    path = os.path.join(tempfile.gettempdir(), f"slidegame-{name}.png")
    sheet.save(path)
    return path


def case_pictures_are_the_desktops(page):
    """At ratio 1 each tile shows the desktop's picture of its number: the same numeral in the same
    place, every channel within a small mean difference (antialiasing and JPEG's own error
    apart), with the first painted board."""
    page.unemulate()
    page.open()
    # Each tile is one tile throughout: its id, the number it is pressed as, its name and picture.
    tiles = page.js("return [...document.querySelectorAll('.tile')].map(t => [t.id, t.dataset.tile, "
                    "t.getAttribute('aria-label'), t.querySelector('svg use').getAttribute('href')])")
    wrong = [t for t in tiles if not (t[0] == f"Image{t[1]}" == f"Image{t[2]}" and t[3] == f"#tile{t[1]}")]
    check(len(tiles) == 15 and not wrong, f"tiles that name another tile: {wrong}")
    # On whole pixels at ratio 1: a picture a pixel off is not the desktop's.
    shown = {k: crop(0, 0) for k, crop in page_tiles(page).items()}
    check(page_board(page) == read_board(page)[0], f"the page places the tiles as {page_board(page)}, "
          f"the screen shows {read_board(page)[0]}")
    desktop = desktop_pictures()
    differences = {k: mean_difference(shown[k], desktop[k]) for k in shown}
    print(f"# ratio 1: mean channel difference from the desktop's pictures {min(differences.values()):.2f} … "
          f"{max(differences.values()):.2f}")
    far = {k: round(d, 2) for k, d in differences.items() if d > PARITY}
    check(len(shown) == 15 and not far, f"tiles unlike the desktop's pictures (mean difference over {PARITY}): {far}")


def case_pictures_sharp(page, ratio):
    """At every ratio the page draws the pictures for the screen's own density: each tile as this
    browser draws the design at that ratio, far nearer to it than the desktop's picture scaled up
    (a raster scaled, or a picture blurred, is not); at ratio 2 the desktop's own 196-pixel
    picture too."""
    if page.own_ratio != ratio:
        page.needs("ratio")
    page.unemulate()
    page.open()
    shown = page_tiles(page)
    corner = page.rect("#Form2")[:2]
    client = page.client_origin()
    check(abs(client[0] - corner[0] - CLIENT[0]) < 0.01 and abs(client[1] - corner[1] - CLIENT[1]) < 0.01,
          f"the client area at {page.client_origin()} in a window at {corner}")
    reference = reference_shot(page, corner, page_board(page))
    check(len(shown) == 15, f"{len(shown)} tiles recognised at ratio {ratio}")
    worst, nearest_scaled = 0, None
    for k, crop in shown.items():
        pixels, vector = registered(crop, reference[k])
        scaled = mean_difference(pixels, desktop_pictures()[k].resize(pixels.size, Image.Resampling.BICUBIC))
        worst = max(worst, vector)
        nearest_scaled = scaled if nearest_scaled is None else min(nearest_scaled, scaled)
        if vector > SAME_DRAWING:
            kept = keep_pictures(f"ratio{ratio}-tile{k}", pixels, reference[k])
            raise AssertionError(f"tile {k} at ratio {ratio}: {vector:.2f} from the design as this browser draws it "
                                 f"(the two kept in {kept})")
        check(vector < scaled / 2, f"tile {k} at ratio {ratio}: as near to the 98-pixel picture scaled up ({scaled:.2f}) "
              f"as to the design drawn at this ratio ({vector:.2f})")
        if ratio == 2:
            _, dense = registered(crop, desktop_pictures(2)[k])
            check(dense <= PARITY, f"tile {k} at ratio 2: {dense:.2f} from the desktop's 196-pixel picture")
    print(f"# ratio {ratio}: at most {worst:.2f} from the design drawn here; "
          f"at least {nearest_scaled:.2f} from the 98-pixel picture scaled up")


def case_clicks_follow_the_rule(page):
    page.unemulate()
    page.open()
    before, _ = dealt_board(page)
    page.click_slot(1)  # far from the blank
    after, _ = read_board(page)
    check(after == before, f"a click on slot 1 changed the board: {after}")
    page.click_slot(15)  # left of the blank: slides right
    after, _ = read_board(page)
    expected = before[:14] + [0, before[14]]
    check(after == expected, f"after a click on slot 15: {after}, expected {expected}")
    page.click_slot(16, double=True)  # a double-click is one click
    after, _ = read_board(page)
    check(after == before, f"after a double-click on slot 16: {after}, expected {before}")


def whole_device_pixels(value, ratio):
    return abs(value * ratio - round(value * ratio)) < 0.02


def case_every_screen(page, width, height, ratio):
    """The whole window in view, nothing to scroll, 1:1 where it fits, on whole device pixels."""
    page.emulate(width, height, ratio, mobile=width < 700)
    page.open()
    page.wait("the window's place to settle", lambda: page.js("return document.documentElement.style.getPropertyValue('--fit')") != "")
    left, top, right, bottom = page.rect("#Form2")
    seen = f"window {left:.2f},{top:.2f} … {right:.2f},{bottom:.2f} in {width}×{height} at ratio {ratio}"
    check(left >= 0 and top >= 0 and right <= width + 0.01 and bottom <= height + 0.01, f"{seen}: not all in view")
    scroll = page.js("const e = document.scrollingElement; return [e.scrollWidth, e.scrollHeight, scrollX, scrollY]")
    check(scroll[0] <= width and scroll[1] <= height, f"{seen}: the page scrolls, {scroll[0]}×{scroll[1]}")
    check(scroll[2] == 0 and scroll[3] == 0, f"{seen}: the page opened scrolled to {scroll[2]},{scroll[3]}")
    fits = width >= 420 and height >= 501 + 24
    size = (right - left, bottom - top)
    if fits:
        check(size == (420, 501), f"{seen}: the window is {size[0]}×{size[1]}, not 1:1")
    else:
        check(size[0] < 420 and size[1] < 501, f"{seen}: the window is {size[0]}×{size[1]}, not scaled down")
    if fits:
        # 1:1 no picture is resampled: every tile's corner on a device pixel (at 1.25 and 1.5 the
        # window's own corner may then lie between two).
        corners = page.js("return [...document.querySelectorAll('.tile')].map(t => { "
                          "const r = t.getBoundingClientRect(); return [r.left, r.top]; })")
        off = [(round(x * ratio, 3), round(y * ratio, 3)) for x, y in corners
               if not (whole_device_pixels(x, ratio) and whole_device_pixels(y, ratio))]
        check(not off, f"{seen}: tile corners between device pixels: {off[:3]}")
    else:
        check(whole_device_pixels(left, ratio) and whole_device_pixels(top, ratio),
              f"{seen}: not on whole device pixels ({left * ratio:.3f}, {top * ratio:.3f})")
    link = page.rect("footer a")
    check(link[0] >= 0 and link[2] <= width and link[3] <= height, f"{seen}: the licence link at {link} is cut off")
    check(link[1] >= bottom or link[0] >= right, f"{seen}: the licence link at {link} covers the window")


def fitted(page, width, height):
    """Where the window stands once fitted, and what it should fill: the window's box, the
    viewport's width and height for it (without a scrollbar's band), and the scrollbars' bands."""
    page.wait("the window's place to settle", lambda: page.js(
        "return document.documentElement.style.getPropertyValue('--fit')") != "")
    box = page.rect("#Form2")
    room = page.js("const e = document.documentElement; return [e.clientWidth, e.clientHeight, "
                   "e.clientHeight - document.getElementById('footer').offsetHeight - 8, innerWidth, innerHeight]")
    return box, room


def case_turned_sideways(page, first, then):
    """A phone turned after the page opened: the window fits the new viewport at once."""
    page.emulate(*first, 2, mobile=True)
    page.open()
    fitted(page, *first)
    page.emulate(*then, 2, mobile=True)
    width, height = then

    def in_view():
        left, top, right, bottom = page.rect("#Form2")
        return left >= 0 and top >= 0 and right <= width + 0.01 and bottom <= height + 0.01 and (
            abs((right - left) - width) < 1 or abs((bottom - top) - (height - 30)) < 30)
    page.wait(f"the window to fit {width}×{height} after the turn", in_view,
              seen=lambda: f"window {page.rect('#Form2')}")


def case_classic_scrollbars(page, width, height):
    """Where the browser draws scrollbars that take room: a window that does not fit fills the
    width or the height there is and is centred, on the first load and after a resize, and
    nothing is left to scroll."""
    for step in ("first load", "after a resize"):
        if step == "first load":
            page.emulate(width, height, 1, mobile=False)
            page.open()
        else:
            page.emulate(width + 200, height + 200, 1, mobile=False)
            fitted(page, width + 200, height + 200)
            page.emulate(width, height, 1, mobile=False)
            page.wait("the resize to be seen", lambda: page.js("return innerWidth") == width)

        def verdict():
            """What is wrong with the fit, or None once it is right."""
            (left, top, right, bottom), (cw, ch, room, iw, ih) = fitted(page, width, height)
            seen = (f"{step} at {width}×{height}: window {left:.2f},{top:.2f} … {right:.2f},{bottom:.2f}, "
                    f"viewport {cw}×{ch} of {iw}×{ih}")
            w, h = right - left, bottom - top
            if (cw, ch) != (iw, ih):
                return seen, "a scrollbar stays"
            if abs(w - cw) > 1 and abs(h - room) > 1:
                return seen, f"fills neither the width {cw} nor the height {room:.0f}"
            if abs(left - (cw - w) / 2) > 1:
                return seen, "not centred across"
            if abs(top - (room - h) / 2) > 1:
                return seen, "not centred down"
            return seen, None

        # The last resize may still be on its way: the fit is waited for, and the last seen told.
        try:
            page.wait("the window to fill and be centred", lambda: verdict()[1] is None)
        except AssertionError:
            seen, wrong = verdict()
            raise AssertionError(f"{seen}: {wrong}") from None
        seen, _ = verdict()
        print(f"# {seen}")


def case_taps(page):
    """On a phone: a tap moves a tile at once, and nothing zooms on a double tap."""
    page.needs("devtools")
    page.emulate(360, 640, 3, mobile=True)
    page.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    try:
        page.open()
        before = page_board(page)
        check(page.js("return getComputedStyle(document.getElementById('Image1')).touchAction") == "manipulation",
              "the tiles allow double-tap zoom")
        viewport = page.js("return document.querySelector('meta[name=viewport]').content")
        check("width=device-width" in viewport, f"the viewport is {viewport!r}")
        slot = 12 if before[11] else 15
        left, top, right, bottom = page.rect(f"#Image{before[slot - 1]}")
        point = {"x": (left + right) / 2, "y": (top + bottom) / 2}
        page.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        page.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        page.wait("the tapped tile to move", lambda: page_board(page) != before)
        check(page.js("return visualViewport.scale") == 1, "the page zoomed")
    finally:
        page.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})


SCREENS = [(320, 480), (360, 640), (390, 844), (480, 320), (640, 360), (844, 390), (800, 700), (1280, 800)]
SHARP_AT = [1.25, 1.5, 1.75, 2, 2.625, 3, 4]
def case_all_three_deals(page):
    """Each visit deals one of the three arrangements at random: over visits, all three come (at
    most 60 visits: all three in 60 but by a chance of one in ten thousand million)."""
    page.unemulate()
    # Each visit played to its start: a page left while its worker registers had WebKit never end
    # the next visit's clearing of the site; the kept copy may serve the visits meanwhile.
    page.keep_site(True)
    seen = set()
    try:
        for _ in range(60):
            page.open()
            board = page_board(page)
            check(board in ARRANGEMENTS, f"the page dealt {board}, none of the three")
            seen.add(ARRANGEMENTS.index(board))
            if len(seen) == 3:
                return
    finally:
        page.keep_site(False)
    raise AssertionError(f"60 visits dealt only the arrangements {sorted(seen)}")


CASES = [
    Case("over visits, all three arrangements are dealt", case_all_three_deals),
    Case("pictures at ratio 1 are the desktop's, tile for tile", case_pictures_are_the_desktops),
    Case("clicks follow the move rule", case_clicks_follow_the_rule),
    *[Case(f"every screen: {w}×{h} at ratio 2", case_every_screen, w, h, 2, webkit_ratio=2) for w, h in SCREENS],
    *[Case(f"whole device pixels: 800×700 at ratio {r}", case_every_screen, 800, 700, r,
           webkit_ratio=r if r == int(r) else None) for r in [1, 1.25, 1.5, 2, 3]],
    Case("a tap on a phone moves a tile, nothing zooms", case_taps),
    Case("a phone turned sideways: the window fits at once", case_turned_sideways, (360, 640), (640, 360)),
    *[Case(f"classic scrollbars: {w}×{h} filled and centred", case_classic_scrollbars, w, h, scrollbars=True)
      for w, h in [(320, 480), (640, 360)]],
    *[Case(f"pictures sharp at ratio {r}", case_pictures_sharp, r, ratio=r, webkit_ratio=r if r == int(r) else 1)
      for r in SHARP_AT],
]
