# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# One browser session on the site: what the cases ask of every engine's driver.
import io
import json
import time

from PIL import Image

from common import CANNOT, WAIT, Between, Skip, slot_corner


class Page:
    """One browser session on the site, in any of the three engines; what every engine can do is
    here, what only one can is asked for by `needs`."""
    engine = None

    def __init__(self, server, ratio=1, scrollbars=False):
        self.server = server
        self.ratio = self.own_ratio = ratio
        self.scrollbars = scrollbars
        self.origin = f"http://127.0.0.1:{server.port}/"

    def needs(self, capability):
        reason = CANNOT[capability].get(self.engine)
        if reason:
            raise Skip(f"in {self.engine}: {reason}")

    def wait(self, what, condition, seconds=WAIT, seen=None):
        """Polls the condition; on time-out says what it waited for and, given `seen`, what it saw."""
        deadline = time.monotonic() + seconds
        while True:
            try:
                value = condition()
                if value:
                    return value
            except Between:
                pass
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {seconds} s for {what}" + (f", saw {self.describe(seen)}" if seen else ""))
            time.sleep(0.05)

    @staticmethod
    def describe(seen):
        try:
            return seen()
        except Exception as failure:  # a browser too busy to say
            return f"nothing it could tell ({failure})"

    def go(self, address=None):
        while len(self.tabs()) > 1:  # tabs an earlier case left open
            self.switch_to_new_tab()
            self.close_tab()
        self.navigate(address or self.origin)

    def drawn_board(self):
        """The window shown with its board dealt, whether or not the game's code is in."""
        return self.js("const w = document.getElementById('Form2'); return !!w && !w.hidden "
                       "&& document.readyState !== 'loading' && w.getClientRects().length > 0")

    def shown(self):
        """The window shown and the game playing it (its code in)."""
        return self.js("const w = document.getElementById('Form2'); return !!w && !w.hidden "
                       "&& document.readyState !== 'loading' && document.documentElement.classList.contains('playing')")

    def open(self, address=None):
        """The page with its board shown and played: its pictures come with it."""
        self.go(address)
        self.wait("the window to be shown", self.shown)

    def rect(self, selector):
        r = self.js(f"const r = document.querySelector({json.dumps(selector)}).getBoundingClientRect();"
                    "return [r.left, r.top, r.right, r.bottom];")
        return tuple(r)

    def displayed(self, selector):
        return self.js(f"const e = document.querySelector({json.dumps(selector)}); return !!e && "
                       "e.getClientRects().length > 0 && getComputedStyle(e).visibility === 'visible'")

    def text(self, selector):
        return self.js(f"return document.querySelector({json.dumps(selector)}).innerText")

    def client_origin(self):
        """The client area's top-left in CSS pixels of the viewport."""
        return self.rect(".client")[:2]

    def drawn(self):
        """Once a frame is drawn with the page as it is now (a busy browser draws late)."""
        self.wait("a frame drawn", lambda: self.js_promise(
            "new Promise(r => requestAnimationFrame(() => requestAnimationFrame(() => r(true))))") is True)

    def shot(self):
        return Image.open(io.BytesIO(self.screenshot_png())).convert("RGB")

    def slot_pixels(self, image, slot, origin=None, shift=(0, 0)):
        """The 98-pixel picture area of a slot, at the device's ratio: the whole device pixels
        from its corner on (or from a few device pixels beside it)."""
        left, top = origin or self.client_origin()
        cl, ct = slot_corner(slot)
        r = self.ratio
        x, y = round((left + cl) * r) + shift[0], round((top + ct) * r) + shift[1]
        return image.crop((x, y, x + int(98 * r), y + int(98 * r)))

    def click_slot(self, slot, double=False):
        left, top = self.client_origin()
        cl, ct = slot_corner(slot)
        # On the 2-pixel strip at the tile's right edge: it belongs to the tile too.
        self.press_at(left + cl + 99, top + ct + 50, 2 if double else 1)

    def live_words(self):
        return self.js("return document.getElementById('moves').textContent").rstrip("\u00a0")

    def navigate_and_load(self, address):
        """A page the case needs loaded before it goes on, and not watched while it comes."""
        self.navigate(address)

    def forget_site(self):
        """No kept copy and no worker from an earlier case: each visit a first one. The page
        that clears them is loaded by the browser's own navigation (on a busy machine Firefox
        now and then lost one set by a script, and stayed on about:blank), and asked for once
        more, said so, should it still not come."""
        for attempt in (1, 2):
            try:
                self.navigate_and_load(self.origin + "clean-slate/")
                self.wait("a page of the site's origin", lambda: self.js(
                    "return location.pathname === '/clean-slate/' && document.readyState === 'complete'"),
                    seen=lambda: self.js("return `${location.href}, ${document.readyState}`")
                    + f", {len(self.tabs())} tab(s)")
                break
            except (AssertionError, Between) as failure:
                if attempt == 2:
                    raise
                print(f"# {failure or 'the tab went elsewhere'}: asked again")
        # Asked again if a busy browser runs out the script's time (a worker still installing
        # is unregistered once it is done).
        self.wait("the site's workers and copies gone", lambda: self.js_promise(
            "Promise.all([navigator.serviceWorker.getRegistrations().then(rs => "
            "Promise.all(rs.map(r => r.unregister()))), caches.keys().then(ks => "
            "Promise.all(ks.map(k => caches.delete(k))))]).then(() => true)") is True, seconds=3 * WAIT)
        self.navigate("about:blank")
        # Not the game's words: the page's icon, asked for through the worker as it was ended
        # (Firefox: "A ServiceWorker intercepted the request and encountered an unexpected error").
        try:
            self.console_errors()
        except Skip:
            pass

    def keep_site(self, kept):
        """Whether the worker may serve this session (only the offline cases want it)."""
        self.kept = kept

    def http_cache(self, on):
        """The browser's HTTP cache at work, for files the server lets it keep."""
        self.server.headers = {"Cache-Control": "max-age=3600"} if on else {}
