# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Presses: tiles, the button, the menu, what a screen reader hears, forced colours.
from board_reading import ax_nodes, dealt_board, page_board, read_board
from common import ADDRESS, Case, check, code


def case_tiles_in_board_order_and_moves_heard(page):
    page.unemulate()
    page.open()
    board = page_board(page)

    def heard_order():
        if page.engine != "chromium":  # the order a screen reader reads them in, the document's
            return page.js("return [...document.querySelectorAll('#board .tile')].map(t => "
                           "+t.getAttribute('aria-label'))")
        names = [name for role, name, _ in ax_nodes(page) if role == "button" and name.isdigit()]
        return [int(n) for n in names]

    check(heard_order() == [t for t in board if t], f"tiles heard as {heard_order()}, board {board}")
    page.click_slot(12)  # above the blank: slides down
    moved = board[11]
    page.wait("the move to be told", lambda: page.live_words() == f"{moved}: 4 行目、4 列目。空きマス: 3 行目、4 列目")
    board = page_board(page)
    page.wait("the tiles in the new board order", lambda: heard_order() == [t for t in board if t])
    page.click_slot(1)  # cannot move
    page.wait("a tile that cannot move to be told", lambda: page.live_words() == f"{board[0]}: 動かせません。空きマス: 3 行目、4 列目")
    # Pressed again as a screen reader presses (a second click at once would be a double-click):
    # the same words are set anew, so that they are heard again.
    press_tile(page, "detail 0", 1)
    page.wait("a second press with the same outcome to change the live region", lambda: page.js(
        "return document.getElementById('moves').textContent").endswith("\u00a0"))
    press_tile(page, "detail 0", 1)  # and a third time: the words change back, heard once more
    page.wait("a third press with the same outcome to change the live region", lambda: page.js(
        "return document.getElementById('moves').textContent") == f"{board[0]}: 動かせません。空きマス: 3 行目、4 列目")
    check(page.js("return document.getElementById('moves').getAttribute('aria-live')") == "polite", "the region is not polite")


def press_tile(page, how, slot):
    board = page_board(page)
    tile = board[slot - 1]
    if how == "pointer":
        page.click_slot(slot)
    elif how == "detail 0":  # a screen reader's or the keyboard's press: a click with no count
        page.js(f"document.getElementById('Image{tile}').dispatchEvent(new MouseEvent('click', {{bubbles: true, detail: 0}}))")
    return tile


def case_tile_presses(page, how):
    page.unemulate()
    page.open()
    before = page_board(page)
    tile = press_tile(page, how, 15)
    expected = before[:14] + [0, tile]
    page.wait(f"tile {tile} to slide right after a {how} press", lambda: page_board(page) == expected)


WATCH_PRESSES = """
window.__opens = 0; window.__boxes = 0;
const open = window.open;
window.open = function (...args) { ++window.__opens; return arguments[2] === 'refuse' || window.__refuse ? null : open.apply(this, args); };
const showModal = HTMLDialogElement.prototype.showModal;
HTMLDialogElement.prototype.showModal = function () { ++window.__boxes; return showModal.call(this); };
"""


def press_button(page, how):
    if how == "pointer":
        page.click("#Button1")
    elif how == "held Enter":
        page.needs("focus")
        page.hold_key("Enter", "Enter", 13)
    elif how == "held Space":
        page.needs("focus")
        page.hold_key(" ", "Space", 32)
    elif how == "detail 0":
        page.js("document.getElementById('Button1').dispatchEvent(new MouseEvent('click', {bubbles: true, detail: 0}))")


def case_button_opens_one_tab(page, how):
    page.unemulate()
    page.server.reset()
    page.open()
    page.js(WATCH_PRESSES)
    check(page.js("return document.activeElement.id") == "Button1", "the button does not have the keyboard")
    press_button(page, how)
    page.wait("a new tab", lambda: len(page.tabs()) >= 2)
    opens = page.js("return window.__opens")
    check(opens == 1, f"a {how} press asked for {opens} tabs")
    page.switch_to_new_tab()
    page.wait(f"the tab to show {ADDRESS}", lambda: page.url() == ADDRESS
              and page.js("return document.readyState") == "complete", seen=page.url)
    check(page.js("return window.opener") is None, "the new tab can reach the game through window.opener")
    check(page.server.count("/town/") == 1, f"{page.server.count('/town/')} requests for /town/")
    page.close_tab()
    check(len(page.tabs()) == 1, "more than one tab was opened")
    check(page.js("return window.__boxes") == 0, "an error box after a good press")


def case_refused_tab_brings_one_box(page, how):
    page.unemulate()
    page.open()
    page.js(WATCH_PRESSES + "window.__refuse = true;")
    press_button(page, how)
    page.wait("the error box", lambda: page.js("return document.getElementById('errorBox').open"))
    boxes = page.js("return window.__boxes")
    check(boxes == 1, f"a {how} press asked for {boxes} boxes")
    text = page.text("#errorText")
    check(text == f"Web ページ {ADDRESS} を開けませんでした。", f"the box says {text!r}")
    check(page.js("return document.activeElement.id") == "errorOk", "OK does not have the keyboard")
    if page.engine == "chromium":
        described = [n for n in ax_nodes(page) if n[0] == "dialog"]
        check(described == [("dialog", "スライドゲーム", text)], f"the box is heard as {described}")
    page.click("#errorOk")
    check(not page.js("return document.getElementById('errorBox').open"), "OK left the box up")
    check(page.js("return document.activeElement.id") == "Button1", "the keyboard is not back on the button")
    check(len(page.tabs()) == 1, "a tab was opened anyway")


def leave_menu(page, how):
    if how == "a second click on ファイル":
        page.click("#N1")
    elif how == "Escape":
        page.key("Escape")
    elif how == "a press outside the window":
        left, top, right, bottom = page.rect("#Form2")
        page.press_at(max(2, left / 2), max(2, top / 2))
    elif how == "a press in the window":
        left, top, right, bottom = page.rect(".titlebar h1")
        page.press_at(left + 60, (top + bottom) / 2)
    elif how == "Tab out of the menu":
        page.needs("focus")
        page.key("Tab")


def case_menu_closes(page, how):
    page.unemulate()
    page.open()
    page.click("#N1")
    page.wait("the menu", lambda: page.displayed("#N2"))
    check(page.js("return document.activeElement.id") == "N2", "閉じる does not have the keyboard in the open menu")
    leave_menu(page, how)
    page.wait(f"the menu to close by {how}", lambda: not page.displayed("#N2"))
    expanded = page.js("return document.getElementById('N1').getAttribute('aria-expanded')")
    check(expanded == "false", f"ファイル says aria-expanded={expanded}")
    focus = page.js("return document.activeElement && document.activeElement.id")
    check(focus == "Button1", f"after {how} the keyboard is on {focus!r}, not the button")


def case_close_and_start_again(page):
    page.unemulate()
    page.open()
    page.click("#N1")
    page.wait("the menu", lambda: page.displayed("#N2"))
    page.click("#N2")
    check(not page.displayed("#Form2"), "the window is still there after 閉じる")
    said = page.text("#ended")
    check(page.displayed("#ended") and "終了" in said, f"the page says {said!r}")
    if page.engine == "chromium":
        headings = [n for n in ax_nodes(page) if n[0] == "heading"]
        check(headings == [("heading", "ゲームを終了しました。", "")], f"the ended page's headings: {headings}")
    page.click("#again")
    page.wait("the window again", lambda: page.displayed("#Form2"))
    dealt_board(page)
    check(not page.displayed("#ended"), "the ended notice stays up")


def case_forced_colours(page):
    """In a contrast theme the frame, the menu bar and the focused control keep visible lines, and
    every tile its picture."""
    page.needs("devtools")
    page.unemulate()
    page.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "forced-colors", "value": "active"}]})
    try:
        page.open()
        # The pictures keep their colours, as images do (the empty slot shows the theme's colour).
        seen, worst = read_board(page)
        placed = page_board(page)
        check(all(seen[slot] == tile for slot, tile in enumerate(placed) if tile),
              f"in a contrast theme the tiles show {seen}, the page places {placed} (worst difference {worst:.1f})")
        page.click("#N1")
        page.wait("the menu", lambda: page.displayed("#N2"))
        image = page.shot()
        left, top, right, bottom = (round(v) for v in page.rect("#Form2"))
        mid = (top + bottom) // 2
        background = image.getpixel((left - 6, mid))
        frame = [image.getpixel((x, mid)) for x in range(left - 2, left + 2)]
        check(any(p != background for p in frame), f"the window's edge {frame} is the page's {background}")
        bar = page.rect(".menubar")
        under_bar = [image.getpixel((int(bar[0]) + 200, y)) for y in range(int(bar[3]) - 2, int(bar[3]) + 2)]
        inside = image.getpixel((int(bar[0]) + 200, int(bar[1]) + 10))
        check(any(p != inside for p in under_bar), f"the menu bar's edge {under_bar} is its inside {inside}")
        item = page.rect("#N2")
        lit = image.getpixel((int(item[0]) + 40, int(item[1]) + 3))
        check(lit != inside, f"the focused menu item {lit} looks like the bar {inside}")
        page.key("Escape")
        image = page.shot()
        button = page.rect("#Button1")
        lit = image.getpixel((int(button[0]) + 40, int(button[1]) + 5))
        check(lit != inside, f"the focused button {lit} looks like the window {inside}")
    finally:
        page.cdp("Emulation.setEmulatedMedia", {"features": []})


def case_error_box_on_a_phone(page, width, height):
    """The box for a refused tab on a narrow phone: within the screen, its words whole (the
    address wrapped), its OK on the screen and closed by a tap on it."""
    page.emulate(width, height, page.own_ratio, mobile=True)
    try:
        page.open()
        page.js(WATCH_PRESSES + "window.__refuse = true;")
        page.click("#Button1")
        page.wait("the error box", lambda: page.js("return document.getElementById('errorBox').open"))
        inside = lambda r: r[0] >= 0 and r[1] >= 0 and r[2] <= width and r[3] <= height
        box, ok = page.rect("#errorBox"), page.rect("#errorOk")
        check(inside(box), f"at {width}×{height} the box is at {box}, past the screen")
        check(inside(ok), f"at {width}×{height} OK is at {ok}, past the screen")
        cut = page.js("const t = document.getElementById('errorText'); return t.scrollWidth > t.clientWidth")
        check(not cut, f"at {width}×{height} the box's words are cut off: {page.text('#errorText')!r}")
        page.click("#errorOk")
        check(not page.js("return document.getElementById('errorBox').open"), "a tap on OK left the box up")
    finally:
        page.unemulate()


HIT_AT = """
const [selector, dx, dy, from] = arguments;
const r = document.querySelector(selector).getBoundingClientRect();
const x = (r.left + r.right) / 2 + dx, y = (from === 'bottom' ? r.bottom - 12 : (r.top + r.bottom) / 2) + dy;
const hit = document.elementFromPoint(x, y);
return !!hit && document.querySelector(selector).contains(hit);"""


def case_hit_areas_on_a_phone(page):
    """On a 320-pixel phone, where the window is scaled down, the ×, "ファイル" and "閉じる" are hit
    anywhere over 24 × 24 CSS pixels (ファイル's reaching up into the title bar, not over the board)."""
    page.emulate(320, 568, page.own_ratio, mobile=True)
    try:
        page.open()
        fit = page.js("return parseFloat(document.documentElement.style.getPropertyValue('--fit'))")
        check(fit < 1, f"the window is not scaled down at 320 pixels (fit {fit})")
        corners = [(dx, dy) for dx in (-11.5, 0, 11.5) for dy in (-11.5, 0, 11.5)]
        for selector, what, where in (("#close", "the ×", "middle"), ("#N1", "ファイル", "bottom")):
            missed = [c for c in corners if not page.js(HIT_AT, selector, *c, where)]
            check(not missed, f"{what} is not hit at {missed} from its {where} (fit {fit}, {page.rect(selector)})")
        board_top = page.rect("#board")[1]
        check(page.js("return document.getElementById('board').contains(document.elementFromPoint("
                      "document.getElementById('Image1').getBoundingClientRect().left + 20, arguments[0] + 1))", board_top),
              "ファイル's hit area reaches over the board's first row")
        page.click("#N1")
        page.wait("the menu", lambda: page.displayed("#N2"))
        missed = [c for c in corners if not page.js(HIT_AT, "#N2", *c, "middle")]
        check(not missed, f"閉じる is not hit at {missed} (fit {fit}, {page.rect('#N2')})")
        page.click("#N1")
    finally:
        page.unemulate()


FONT_SIZE = """
const px = arguments[0];
for (const e of document.querySelectorAll('#N1 > span, #N2 > span, #loading p, .titlebar h1'))
  if (px) e.style.setProperty('font-size', px + 'px', 'important'); else e.style.removeProperty('font-size');"""


def case_bars_under_a_readers_font_size(page, px):
    """A reader's own font size (the browser's minimum size, or a text zoom: the bars' words at PX
    pixels, as such a setting makes them) while the code is slow: the slow words stay right of
    "ファイル" and inside the menu bar, and "ファイル" inside its bar."""
    page.unemulate()
    page.server.reset({code("slidegame.wasm"): "stalled"})
    try:
        page.go()
        page.wait("the slow words", lambda: page.js("return document.documentElement.classList.contains('slow')"))
        page.js(FONT_SIZE, px)
        page.drawn()
        bar, file, words = page.rect("#MainMenu1"), page.rect("#N1 > span"), page.rect("#loading .words")
        near = 0.5  # of a CSS pixel: transforms land between device pixels
        check(words[0] >= file[2] - near, f"at {px} px the slow words {words} run into ファイル {file}")
        check(words[2] <= bar[2] + near and words[1] >= bar[1] - near and words[3] <= bar[3] + near,
              f"at {px} px the slow words {words} spill out of the menu bar {bar}")
        check(file[1] >= bar[1] - near and file[3] <= bar[3] + near, f"at {px} px ファイル {file} spills out of its bar {bar}")
        page.server.reset()
        page.wait("the game", page.shown, seen=lambda: page.js("return [document.documentElement.className, "
                  "document.getElementById('noGame').hidden, document.getElementById('noGame').textContent]"))
        check(page.js("return document.getElementById('N1').firstElementChild.getBoundingClientRect().height") <= bar[3] - bar[1] + near,
              f"at {px} px ファイル spills out of its bar once the game plays")
    finally:
        page.js(FONT_SIZE, 0)
        page.server.reset()


CASES = [
    Case("tiles heard in board order, each press told", case_tiles_in_board_order_and_moves_heard),
    *[Case(f"a {how} press on a tile moves it", case_tile_presses, how) for how in ("pointer", "detail 0")],
    *[Case(f"a {how} press opens one tab", case_button_opens_one_tab, how)
      for how in ("pointer", "held Enter", "held Space")],
    *[Case(f"a refused tab after a {how} press brings one box", case_refused_tab_brings_one_box, how)
      for how in ("pointer", "held Enter", "held Space", "detail 0")],
    *[Case(f"the menu closes by {how} and gives the keyboard back", case_menu_closes, how)
      for how in ("a second click on ファイル", "Escape", "a press outside the window",
                  "a press in the window", "Tab out of the menu")],
    *[Case(f"the error box on a {w}×{h} phone: whole, OK in reach", case_error_box_on_a_phone, w, h)
      for w, h in [(320, 568), (360, 640), (412, 915)]],
    Case("on a 320-pixel phone the ×, ファイル and 閉じる are hit over 24 × 24 pixels", case_hit_areas_on_a_phone),
    *[Case(f"a reader's font size of {px} px: the bars' words stay in their bars", case_bars_under_a_readers_font_size, px,
           fresh_server=True) for px in (16, 20, 28)],
    Case("閉じる ends the game, starting again deals", case_close_and_start_again),
    Case("forced colours keep the frame, the menu bar and the focus", case_forced_colours),
]
