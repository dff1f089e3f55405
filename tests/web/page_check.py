#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The game's page as a player meets it, in headless Chromium driven by selenium, served from
# 127.0.0.1. The web page's host is mapped to the same server, so the tab the button opens
# lands there and is counted. Each case prints ok/not ok; the last line counts them.
# usage: page_check.py SITE_DIR ADDRESS
import functools
import http.server
import io
import json
import os
import shutil
import sys
import tempfile
import threading
import time
import traceback
import urllib.parse

try:
    from PIL import Image, ImageChops
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.by import By
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError as missing:
    print(f"page_check: skipped, {missing.name} is missing (scripts/setup.sh installs it)")
    sys.exit(77)

SITE, ADDRESS = sys.argv[1], sys.argv[2]
HOST = urllib.parse.urlsplit(ADDRESS).hostname
WAIT = 10  # seconds for any one condition; the whole test stays well inside ctest's limit

# The tile dealt to each slot in reading order (0: the blank), one row per opening arrangement.
ARRANGEMENTS = [
    [14, 4, 12, 2, 11, 3, 15, 6, 9, 13, 5, 8, 10, 7, 1, 0],
    [13, 5, 7, 3, 11, 2, 10, 1, 9, 14, 4, 6, 15, 12, 8, 0],
    [10, 4, 12, 1, 11, 7, 5, 6, 9, 13, 15, 3, 14, 8, 2, 0],
]
WINDOW_COLOUR = (227, 229, 234)


def slot_corner(slot):
    """Client pixels of slot 1 … 16 on the 100-pixel pitch."""
    return 4 + 100 * ((slot - 1) % 4), 3 + 100 * ((slot - 1) // 4)


class Requests:
    """What the server was asked for, by path."""

    def __init__(self):
        self.paths = []
        self.lock = threading.Lock()

    def count(self, path):
        with self.lock:
            return self.paths.count(path)


def serve(requests):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def do_GET(self):
            with requests.lock:
                requests.paths.append(self.path)
            if self.path == "/favicon.ico":  # the town's page asks for its icon
                self.send_response(204)
                self.end_headers()
                return
            if self.path == "/town/":
                body = b"<!DOCTYPE html><title>town</title><p>town"
                self.send_response(200)
                self.send_header("Content-Type", "text/html")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=SITE))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Page:
    def __init__(self, port, ratio, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="slidegame-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--force-color-profile=srgb", "--hide-scrollbars",
                     "--window-size=800,700", f"--force-device-scale-factor={ratio}",
                     f"--user-data-dir={self.profile}",
                     f"--host-resolver-rules=MAP {HOST} 127.0.0.1:{port}",
                     "--disable-features=HttpsUpgrades,HttpsFirstBalancedModeAutoEnable", *extra_flags):
            options.add_argument(flag)
        # The browser's popup blocker stays on, as a player has it.
        options.add_experimental_option("excludeSwitches", ["disable-popup-blocking"])
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.ratio = ratio
        self.origin = f"http://127.0.0.1:{port}/"

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def wait(self, what, condition):
        try:
            return WebDriverWait(self.driver, WAIT, poll_frequency=0.05).until(lambda d: condition())
        except TimeoutException:
            raise AssertionError(f"waited {WAIT} s for {what}") from None

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self):
        self.driver.get(self.origin)
        self.wait("the window to be shown", lambda: self.js(
            "const w = document.getElementById('Form2'); return !w.hidden && !w.hasAttribute('data-loading');"))

    def client_origin(self):
        """The client area's top-left in CSS pixels of the viewport."""
        rect = self.js("const r = document.querySelector('.client').getBoundingClientRect(); return [r.left, r.top];")
        return rect[0], rect[1]

    def shot(self):
        return Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")

    def slot_pixels(self, image, slot):
        """The 98-pixel picture area of a slot, at the device's ratio."""
        left, top = self.client_origin()
        cl, ct = slot_corner(slot)
        r = self.ratio
        box = (round((left + cl) * r), round((top + ct) * r), round((left + cl + 98) * r), round((top + ct + 98) * r))
        return image.crop(box)

    def click_slot(self, slot, double=False):
        left, top = self.client_origin()
        cl, ct = slot_corner(slot)
        # On the 2-pixel strip at the tile's right edge: it belongs to the tile too.
        builder = ActionBuilder(self.driver)
        builder.pointer_action.move_to_location(int(left + cl + 99), int(top + ct + 50))
        for _ in range(2 if double else 1):
            builder.pointer_action.click()
        builder.perform()

    def console_errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


def difference(a, b):
    """The largest difference of one channel between two pictures of one size."""
    return max(high for _, high in ImageChops.difference(a, b).getextrema())


def pictures(ratio):
    suffix = "@2x" if ratio == 2 else ""
    return {k: Image.open(os.path.join(SITE, "tiles", f"tile{k:02d}{suffix}.jpg")).convert("RGB") for k in range(1, 16)}


def read_board(page, refs):
    """The tile each slot shows (0 for an empty slot, None for anything else), and the worst
    difference of a recognised slot from its picture."""
    image = page.shot()
    board, worst = [], 0
    for slot in range(1, 17):
        pixels = page.slot_pixels(image, slot)
        best = min(refs, key=lambda k: difference(pixels, refs[k]))
        d = difference(pixels, refs[best])
        if d <= 24:
            board.append(best)
            worst = max(worst, d)
        elif pixels.getcolors(1) == [(98 * 98 * page.ratio ** 2, WINDOW_COLOUR)]:
            board.append(0)
        else:
            board.append(None)
    return board, worst


def ax_nodes(page):
    tree = page.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})
    nodes = []
    for node in tree["nodes"]:
        if node.get("ignored"):
            continue
        value = lambda key: (node.get(key) or {}).get("value", "")
        nodes.append((value("role"), value("name"), value("description")))
    return nodes


def place(slot):
    return f"{(slot - 1) // 4 + 1} 行目、{(slot - 1) % 4 + 1} 列目"


class Cases:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def run(self, name, case, *args):
        try:
            case(*args)
        except Exception as error:  # every case is reported on its own
            self.failed += 1
            print(f"not ok - {name}: {error}")
            if not isinstance(error, AssertionError):
                traceback.print_exc()
        else:
            self.passed += 1
            print(f"ok - {name}")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def dealt_board(page, refs):
    board, worst = read_board(page, refs)
    check(board in ARRANGEMENTS, f"board {board} is none of the three deals (worst picture difference {worst})")
    return board, worst


def case_deal_drawn_from_pictures(page, refs):
    page.open()
    board, worst = dealt_board(page, refs)
    print(f"# ratio {page.ratio}: arrangement {ARRANGEMENTS.index(board)}, largest channel difference {worst}")
    check(worst <= 2, f"the tiles differ from their pictures by up to {worst}")
    sources = page.js("return [...document.querySelectorAll('.tile img')].map(i => i.currentSrc)")
    wanted = [src.endswith("@2x.jpg") == (page.ratio == 2) for src in sources]
    check(len(sources) == 15 and all(wanted), f"pictures of the wrong size at ratio {page.ratio}: {sources}")


def case_clicks_follow_the_rule(page, refs):
    page.open()
    before, _ = dealt_board(page, refs)
    page.click_slot(1)  # far from the blank
    after, _ = read_board(page, refs)
    check(after == before, f"a click on slot 1 changed the board: {after}")
    page.click_slot(15)  # left of the blank: slides right
    after, _ = read_board(page, refs)
    expected = before[:14] + [0, before[14]]
    check(after == expected, f"after a click on slot 15: {after}, expected {expected}")
    page.click_slot(16, double=True)  # a double-click is one click
    after, _ = read_board(page, refs)
    check(after == before, f"after a double-click on slot 16: {after}, expected {before}")


def case_accessibility_tree(page, refs):
    page.open()
    board, _ = dealt_board(page, refs)
    nodes = ax_nodes(page)
    for slot, tile in enumerate(board, start=1):
        if tile:
            check(("button", str(tile), place(slot)) in nodes, f"no button {tile} described {place(slot)!r}")
    check(("group", "盤", "空きマス: 4 行目、4 列目") in nodes, "the board does not name its empty slot 4, 4")
    page.click_slot(12)  # above the blank: slides down
    page.wait("the moved tile's new description", lambda: ("button", str(board[11]), place(16)) in ax_nodes(page))
    check(("group", "盤", "空きマス: 3 行目、4 列目") in ax_nodes(page), "the board's description did not follow")


def case_button_opens_one_tab(page, requests):
    page.open()
    home = page.driver.current_window_handle
    page.driver.find_element(By.ID, "Button1").click()
    page.wait("a second tab", lambda: len(page.driver.window_handles) == 2)
    tab = next(h for h in page.driver.window_handles if h != home)
    page.driver.switch_to.window(tab)
    page.wait(f"the tab to show {ADDRESS}", lambda: page.driver.current_url == ADDRESS
              and page.js("return document.readyState") == "complete")
    check(page.js("return window.opener") is None, "the new tab can reach the game through window.opener")
    check(requests.count("/town/") == 1, f"{requests.count('/town/')} requests for /town/")
    page.driver.close()
    page.driver.switch_to.window(home)
    check(len(page.driver.window_handles) == 1, "more than one tab was opened")
    check(not page.js("return document.getElementById('errorBox').open"), "an error box is up after a good press")


def case_refused_tab_says_so(page, _):
    page.open()
    # A press without a user's gesture: the popup blocker refuses the tab.
    page.js("document.getElementById('Button1').click(); document.getElementById('Button1').click();")
    page.wait("the error box", lambda: page.js("return document.getElementById('errorBox').open"))
    text = page.driver.find_element(By.ID, "errorText").text
    check(text == f"Web ページ {ADDRESS} を開けませんでした。", f"the box says {text!r}")
    check(len(page.driver.find_elements(By.CSS_SELECTOR, "dialog[open]")) == 1, "more than one box")
    page.driver.find_element(By.ID, "errorOk").click()
    check(not page.js("return document.getElementById('errorBox').open"), "OK left the box up")
    check(len(page.driver.window_handles) == 1, "a tab was opened anyway")


def case_close_and_start_again(page, refs):
    page.open()
    page.driver.find_element(By.ID, "N1").click()
    page.wait("the menu", lambda: page.driver.find_element(By.ID, "N2").is_displayed())
    page.driver.find_element(By.ID, "N2").click()
    check(not page.driver.find_element(By.ID, "Form2").is_displayed(), "the window is still there after 閉じる")
    ended = page.driver.find_element(By.ID, "ended")
    check(ended.is_displayed() and "終了" in ended.text, f"the page says {ended.text!r}")
    page.driver.find_element(By.ID, "again").click()
    page.wait("the window again", lambda: page.driver.find_element(By.ID, "Form2").is_displayed())
    dealt_board(page, refs)
    check(not ended.is_displayed(), "the ended notice stays up")


def case_no_console_errors(page, _):
    page.open()
    errors = page.console_errors()
    check(not errors, f"console errors: {json.dumps(errors, ensure_ascii=False)}")


def case_without_webassembly(page, _):
    # A browser without WebAssembly, from here on in this session.
    page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": "delete globalThis.WebAssembly;"})
    page.driver.get(page.origin)
    page.wait("the notice", lambda: page.driver.find_element(By.ID, "noGame").is_displayed())
    check("WebAssembly" in page.driver.find_element(By.ID, "noGame").text, "the notice does not name WebAssembly")
    check(not page.driver.find_element(By.ID, "Form2").is_displayed(), "a window that cannot play is shown")


def main():
    for tool in ("/usr/bin/chromium", "/usr/bin/chromedriver"):
        if not os.path.exists(tool):
            print(f"page_check: skipped, {tool} is missing (scripts/setup.sh installs it)")
            return 77
    requests = Requests()
    server = serve(requests)
    port = server.server_address[1]
    cases = Cases()
    sessions = [
        (1, (), [("deal drawn from the pictures at ratio 1", case_deal_drawn_from_pictures, "refs"),
                 ("clicks follow the move rule", case_clicks_follow_the_rule, "refs"),
                 ("accessibility tree names tiles and the empty slot", case_accessibility_tree, "refs"),
                 ("the button opens the address in one new tab", case_button_opens_one_tab, "requests"),
                 ("a refused tab brings one error box", case_refused_tab_says_so, None),
                 ("閉じる ends the game, starting again deals", case_close_and_start_again, "refs"),
                 ("no error in the console", case_no_console_errors, None),
                 ("without WebAssembly the page says so", case_without_webassembly, None)]),
        (2, (), [("deal drawn from the pictures at ratio 2", case_deal_drawn_from_pictures, "refs")]),
    ]
    for ratio, flags, session_cases in sessions:
        refs = pictures(ratio)
        page = None
        try:
            page = Page(port, ratio, flags)
            for name, case, arg in session_cases:
                cases.run(name, case, page, refs if arg == "refs" else requests if arg == "requests" else None)
        except Exception as error:
            cases.failed += 1
            print(f"not ok - browser session at ratio {ratio}: {error}")
        finally:
            if page:
                page.close()
    server.shutdown()
    print(f"{cases.passed} passed, {cases.failed} failed")
    return 1 if cases.failed else 0


if __name__ == "__main__":
    started = time.monotonic()
    status = main()
    print(f"# {time.monotonic() - started:.1f} s")
    sys.exit(status)
