#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The game's page as a player meets it, in headless Chromium driven by selenium, served from
# 127.0.0.1. The web page's host is mapped to the same server, so the tab the button opens
# lands there and is counted. The server can fail, garble or stall any file, and stop. Each case
# prints ok/not ok and what it compared; the last line counts them.
# usage: page_check.py SITE_DIR ADDRESS GROUP [ENGINE]   (GROUP: board, presses or loading;
# ENGINE: chromium, the default, firefox or webkit; PAGE_CASES=REGEX runs the cases it matches)
import base64
import fcntl
import functools
import glob
import gzip
import http.server
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import urllib.parse
import warnings

try:
    from PIL import Image, ImageChops
    from selenium import webdriver
    from selenium.common.exceptions import TimeoutException, WebDriverException
    from selenium.webdriver.chrome.service import Service as ChromeService
    from selenium.webdriver.remote.remote_connection import RemoteConnection
    from selenium.webdriver.webkitgtk.options import Options as WebKitGTKOptions
    from selenium.webdriver.webkitgtk.service import Service as WebKitGTKService
    import urllib3
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError as missing:
    print(f"page_check: skipped, {missing.name} is missing (scripts/setup.sh installs it)")
    sys.exit(77)

SITE, ADDRESS, GROUP = sys.argv[1], sys.argv[2], sys.argv[3]
ENGINE = sys.argv[4] if len(sys.argv) > 4 else "chromium"
MINIBROWSER = next(iter(sorted(glob.glob("/usr/lib/*/webkit2gtk-4.*/MiniBrowser"))), "MiniBrowser")
HOST = urllib.parse.urlsplit(ADDRESS).hostname
WAIT = 20  # seconds for any one condition (a crowded machine included); the whole test stays well inside ctest's limit
STALL = 20  # seconds a stalled file is held back at most, unless the case lets it go sooner

# The tile dealt to each slot in reading order (0: the blank), one row per opening arrangement.
ARRANGEMENTS = [
    [14, 4, 12, 2, 11, 3, 15, 6, 9, 13, 5, 8, 10, 7, 1, 0],
    [13, 5, 7, 3, 11, 2, 10, 1, 9, 14, 4, 6, 15, 12, 8, 0],
    [10, 4, 12, 1, 11, 7, 5, 6, 9, 13, 15, 3, 14, 8, 2, 0],
]
WINDOW_COLOUR = (227, 229, 234)
FAILED = "ゲームを読み込めませんでした。ページを読み込み直してください。"
SLOW = "ゲームの読み込みに時間がかかっています。そのままお待ちください。"
STUCK = "ゲームを始められませんでした。ページを読み込み直してください。"
# What careful site owners send; the README gives it to them.
STRICT_POLICY = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; "
                 "connect-src 'self'; worker-src 'self'; manifest-src 'self'")


def slot_corner(slot):
    """Client pixels of slot 1 … 16 on the 100-pixel pitch."""
    return 4 + 100 * ((slot - 1) % 4), 3 + 100 * ((slot - 1) // 4)


def place(slot):
    return f"{(slot - 1) // 4 + 1} 行目、{(slot - 1) % 4 + 1} 列目"


class Server:
    """The site on 127.0.0.1, with what it was asked for, files it fails on purpose, and a stop
    and a restart on the same port (a visitor who goes offline and comes back)."""

    def __init__(self, directory):
        self.directory = directory
        self.paths = []
        self.downloads = []
        self.faults = {}  # path → "missing", "garbled" or "stalled"
        self.headers = {}  # sent with every file, by a case
        self.base_headers = {}  # sent with every file, in every case
        self.release = threading.Event()
        self.lock = threading.Lock()
        self.port = 0
        self.httpd = None
        self.start()

    def start(self):
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            untyped = False

            def do_GET(self):
                path = urllib.parse.urlsplit(self.path).path
                with server.lock:
                    if path != "/clean-slate/":  # not the game's
                        server.paths.append(path)
                        # A body sent, not a "not modified" for a copy the browser has.
                        if not self.headers.get("If-Modified-Since") and not self.headers.get("If-None-Match"):
                            # by the worker (its requests come from sw.js) or by the page
                            by_worker = (self.headers.get("Referer") or "").endswith("/sw.js")
                            server.downloads.append((path, by_worker))
                    fault = server.faults.get(path)
                    if fault == "dropped once":  # one request lost on a bad connection
                        del server.faults[path]
                if path == "/favicon.ico":  # the town's page asks for its icon
                    return self.reply(204, b"")
                if path == "/town/":
                    return self.reply(200, b"<!DOCTYPE html><title>town</title><p>town", "text/html")
                if path == "/clean-slate/":  # where a case clears what the site kept
                    return self.reply(200, b"<!DOCTYPE html><title>clean slate</title>", "text/html")
                if fault == "missing":
                    return self.reply(404, b"not found", "text/plain")
                if fault == "garbled":  # a captive portal's page in place of the file
                    return self.reply(200, b"<!DOCTYPE html><title>login</title><p>log in first", "text/html")
                if fault == "stalled":
                    server.release.wait(STALL)
                if fault == "dropped once":
                    self.close_connection = True
                    return self.reply(503, b"try again", "text/plain")
                self.untyped = fault == "untyped"
                super().do_GET()

            def guess_type(self, path):
                # A server that knows no .wasm type says what it says of any file.
                return "application/octet-stream" if self.untyped else super().guess_type(path)

            def end_headers(self):
                for name, value in {**server.base_headers, **server.headers}.items():
                    self.send_header(name, value)
                super().end_headers()

            def reply(self, status, body, kind=None):
                self.send_response(status)
                if kind:
                    self.send_header("Content-Type", kind)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        Handler.extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                                  ".wasm": "application/wasm", ".json": "application/json"}
        class Quiet(http.server.ThreadingHTTPServer):
            def handle_error(self, request, client_address):
                pass  # a browser that hangs up on a stalled file

        self.httpd = Quiet(("127.0.0.1", self.port), functools.partial(Handler, directory=self.directory))
        self.httpd.daemon_threads = True
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.release.set()
        self.httpd.shutdown()
        self.httpd.server_close()

    def count(self, path):
        with self.lock:
            return self.paths.count(path)

    def reset(self, faults=None):
        self.release.set()
        with self.lock:
            self.paths.clear()
            self.downloads.clear()
            self.faults = dict(faults or {})
        self.release = threading.Event()


class Skip(Exception):
    """A case this engine cannot do; the reason is printed."""


class Between(Exception):
    """The page was between two documents, or the browser too busy to answer in time, when asked:
    asked again by a wait."""


# What only some engines' drivers can do, and why the others cannot.
CANNOT = {
    "devtools": {"firefox": "the accessibility tree, touch, forced colours, the manifest and the network "
                            "are Chromium's DevTools Protocol",
                 "webkit": "the accessibility tree, touch, forced colours, the manifest and the network "
                           "are Chromium's DevTools Protocol"},
    "ratio": {"webkit": "WebKitGTK's driver cannot set a device pixel ratio (GTK's scale, GDK_SCALE, gives it "
                        "whole ratios alone)"},
    "console": {"webkit": "WebKitGTK's driver gives no console log"},
    "held keys": {"webkit": "WebKitGTK's driver sends no key repeats"},
    "script before the page": {"webkit": "WebKitGTK's driver runs no script before a page's own"},
    # Not a case's need: what the worker's fetches show there.
    "http cache": {"webkit": "WebKitGTK's automation session keeps no HTTP cache (even a page's own second "
                             "fetch of a file, with cache: 'force-cache', downloads it again)"},
    "focus": {"firefox": "an automated Firefox window never has the focus (document.hasFocus() is false): "
                         "no focus event fires and no key presses a button"},
}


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

    def shown(self):
        return self.js("const w = document.getElementById('Form2'); return !!w && !w.hidden "
                       "&& document.readyState !== 'loading'")

    def open(self, address=None, pictures=True):
        """The page with its board shown, and by default every tile's picture in."""
        self.go(address)
        self.wait("the window to be shown", self.shown)
        if pictures:
            self.wait("every tile's picture", lambda: self.js(
                "return document.querySelectorAll('.tile[data-picture]').length") == 15, seen=self.pictures_seen)

    def pictures_seen(self):
        return self.js("const p = [...document.querySelectorAll('.tile img')];"
                       "return `${document.querySelectorAll('.tile[data-picture]').length} marked, `"
                       " + `${p.filter(i => i.complete).length} complete, `"
                       " + `${p.filter(i => i.naturalWidth > 0).length} decoded, first ${p[0] && p[0].currentSrc}`;")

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
        """Once the pictures that have arrived are decoded and a frame is drawn with the page as it
        is now (WebKit decodes and paints after the load event; a busy browser draws late)."""
        self.wait("a frame drawn", lambda: self.js_promise(
            "Promise.all([...document.querySelectorAll('.tile[data-picture] img')].map(i => "
            "i.decode().catch(() => 0))).then(() => new Promise(r => requestAnimationFrame(() => "
            "requestAnimationFrame(() => r(true)))))") is True)

    def shot(self):
        return Image.open(io.BytesIO(self.screenshot_png())).convert("RGB")

    def slot_pixels(self, image, slot, origin=None):
        """The 98-pixel picture area of a slot, at the device's ratio."""
        left, top = origin or self.client_origin()
        cl, ct = slot_corner(slot)
        r = self.ratio
        box = (round((left + cl) * r), round((top + ct) * r), round((left + cl + 98) * r), round((top + ct + 98) * r))
        return image.crop(box)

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


class SeleniumPage(Page):
    """Chromium and WebKitGTK, through their own WebDriver servers."""

    @staticmethod
    def left_page(error):
        """A script cut short by the page it ran in going away (Chromium: "document unloaded",
        WebKit: "Callback was not called before the unload event")."""
        message = str(error).lower()
        return "unload" in message or "navigat" in message

    def answer(self, call, *args):
        """A script's answer; a page gone or a browser too busy to answer in time is Between."""
        try:
            return call(*args)
        except TimeoutException as error:
            raise Between(f"a busy browser: {error.msg}") from None  # asked again while a wait lasts
        except WebDriverException as error:
            if self.left_page(error):
                raise Between() from None
            raise

    def js(self, script, *args):
        return self.answer(self.driver.execute_script, script, *args)

    def js_promise(self, expression):
        return self.answer(self.driver.execute_async_script,
                           f"const done = arguments[arguments.length - 1]; ({expression}).then(done, e => done(String(e)));")

    def navigate(self, address):
        self.driver.get("about:blank")
        self.driver.get(address)

    def screenshot_png(self):
        return self.driver.get_screenshot_as_png()

    def press_at(self, x, y, count=1):
        builder = ActionBuilder(self.driver)
        builder.pointer_action.move_to_location(int(x), int(y))
        for _ in range(count):
            builder.pointer_action.click()
        builder.perform()

    def click(self, selector):
        self.driver.find_element(By.CSS_SELECTOR, selector).click()

    def key(self, name):
        self.driver.switch_to.active_element.send_keys({"Escape": Keys.ESCAPE, "Tab": Keys.TAB}[name])

    def tabs(self):
        return self.driver.window_handles

    def switch_to_new_tab(self):
        self.driver.switch_to.window(next(h for h in self.driver.window_handles if h != self.home))

    def close_tab(self):
        """Closes the tab in front, back to the game's."""
        self.driver.close()
        self.driver.switch_to.window(self.home)

    def url(self):
        return self.driver.current_url

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


class ChromiumPage(SeleniumPage):
    engine = "chromium"

    def __init__(self, server, ratio=1, scrollbars=False):
        super().__init__(server, ratio, scrollbars)
        self.profile = tempfile.mkdtemp(prefix="slidegame-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--force-color-profile=srgb",
                     "--window-size=800,700", f"--force-device-scale-factor={ratio}",
                     f"--user-data-dir={self.profile}",
                     f"--host-resolver-rules=MAP {HOST} 127.0.0.1:{server.port}",
                     "--disable-features=HttpsUpgrades,HttpsFirstBalancedModeAutoEnable",
                     *([] if scrollbars else ["--hide-scrollbars"])):
            options.add_argument(flag)
        # The browser's popup blocker stays on, as a player has it.
        options.add_experimental_option("excludeSwitches", ["disable-popup-blocking"])
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # Navigation returns at once: a case watches the page while a file is still coming.
        options.page_load_strategy = "none"
        self.driver = webdriver.Chrome(service=ChromeService("/usr/bin/chromedriver"), options=options)
        self.home = self.driver.current_window_handle
        self.driver.set_script_timeout(WAIT)
        self.cdp("Network.enable", {})
        # Every visit a first one, as the server has it now: no file from the browser's cache.
        self.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
        self.keep_site(False)

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def keep_site(self, kept):
        self.cdp("Network.setBypassServiceWorker", {"bypass": not kept})

    def http_cache(self, on):
        super().http_cache(on)
        if on:  # empty: what earlier cases left in it was only kept from being used
            self.cdp("Network.clearBrowserCache")
        self.cdp("Network.setCacheDisabled", {"cacheDisabled": not on})

    def emulate(self, width, height, ratio, mobile=True):
        """A screen of that size and density (pixels of a screenshot are then resampled)."""
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
        self.ratio = ratio

    def unemulate(self):
        """The browser's own screen, 800 × 700 at the session's ratio: screenshots pixel for pixel."""
        self.cdp("Emulation.clearDeviceMetricsOverride")
        self.ratio = self.own_ratio

    def hold_key(self, key, code, keycode, repeats=5):
        """A key held down: one press, the keyboard's repeats, one release (trusted events)."""
        text = "\r" if key == "Enter" else key
        base = {"key": key, "code": code, "windowsVirtualKeyCode": keycode, "nativeVirtualKeyCode": keycode}
        for repeat in range(repeats + 1):
            self.cdp("Input.dispatchKeyEvent", {**base, "type": "keyDown", "text": text, "autoRepeat": repeat > 0})
        self.cdp("Input.dispatchKeyEvent", {**base, "type": "keyUp"})

    def console_errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def before_every_document(self, source):
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": source})


class WebKitPage(SeleniumPage):
    """WebKitGTK's MiniBrowser under the X server the test runs on."""
    engine = "webkit"

    def __init__(self, server, ratio=1, scrollbars=False):
        super().__init__(server, ratio, scrollbars)
        self.profile = tempfile.mkdtemp(prefix="slidegame-webkit-")
        options = WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # A whole device pixel ratio is GTK's scale for the whole browser.
        scale = os.environ.get("GDK_SCALE")
        if ratio != 1:
            os.environ["GDK_SCALE"] = str(int(ratio))
        # The web page's host reaches the same server, through it as the proxy; 127.0.0.1 directly.
        # Told in the environment (GLib's proxy resolver through libproxy reads it) rather than as
        # the session's proxy capability: with that, MiniBrowser crashes now and then as it starts
        # on a busy machine.
        proxy = dict(os.environ, http_proxy=f"http://127.0.0.1:{server.port}", no_proxy="127.0.0.1",
                     GIO_USE_PROXY_RESOLVER="libproxy")
        try:
            self.driver, self.service = self.start_session(options, proxy)
        finally:
            if scale is None:
                os.environ.pop("GDK_SCALE", None)
            else:
                os.environ["GDK_SCALE"] = scale
        self.home = self.driver.current_window_handle
        self.driver.set_script_timeout(WAIT)
        self.driver.set_page_load_timeout(WAIT)
        self.kept = False
        self.emulate(800, 700, ratio)

    @staticmethod
    def start_session(options, env, tries=5):
        """A session and the WebKitWebDriver that serves it, in that environment. Should
        MiniBrowser crash as it starts (a segfault in libc, in the kernel's log), the driver never
        answers: a session not started in 30 s is ended with its driver and asked again of a new
        one. One browser starts at a time on the machine."""
        for attempt in range(1, tries + 1):
            service = WebKitGTKService("/usr/bin/WebKitWebDriver", env=env)
            service.start()
            # Without keep-alive (as selenium's own WebKitGTK driver), each request reads the
            # time-out anew: only the session's start has one.
            RemoteConnection.set_timeout(30)
            try:
                with open(os.path.join(tempfile.gettempdir(), "slidegame-webkit-session.lock"), "w") as lock:
                    fcntl.flock(lock, fcntl.LOCK_EX)
                    with warnings.catch_warnings():  # keep_alive is deprecated, and still honoured
                        warnings.simplefilter("ignore", DeprecationWarning)
                        driver = webdriver.Remote(command_executor=service.service_url, options=options,
                                                  keep_alive=False)
                    return driver, service
            except urllib3.exceptions.HTTPError:
                service.stop()
                if attempt == tries:
                    raise
                print(f"# WebKitWebDriver did not start a browser in 30 s: try {attempt + 1}")
            finally:
                RemoteConnection.reset_timeout()

    def close(self):
        try:
            super().close()
        finally:
            self.service.stop()

    def navigate(self, address):
        if not self.kept and address.startswith(self.origin) and "/clean-slate/" not in address:
            self.forget_site()
        self.driver.get("about:blank")
        if address == "about:blank":
            return
        # WebKit's driver waits for the page: it is asked for by a script instead, which returns at once.
        self.driver.execute_script("setTimeout(a => { location.href = a; }, 0, arguments[0])", address)

    def emulate(self, width, height, ratio, mobile=True):
        """The window sized so that its viewport is that size (the browser's bar above it)."""
        if ratio != self.own_ratio:
            self.needs("ratio")
        self.ratio = ratio
        # Twice if need be: on a busy machine the driver may still give the window's old size
        # just after setting a new one.
        for attempt in (1, 2):
            inner = self.sized(width, height)
            inner = self.sized(2 * width - inner[0], 2 * height - inner[1])
            if inner == [width, height]:
                if attempt == 2:
                    print(f"# WebKit's viewport came out {first[0]}×{first[1]} for {width}×{height}: sized again")
                return
            first = inner
        raise Skip(f"in webkit: MiniBrowser's window cannot give a {width}×{height} viewport "
                   f"(it gives {inner[0]}×{inner[1]})")

    def sized(self, width, height):
        """The window set to a size, and its viewport once the page has heard of it (a busy
        machine tells the page a moment later; the window may also come out larger than asked)."""
        self.driver.set_window_size(width, height)

        def heard():
            size = self.driver.get_window_size()
            return self.js("return [outerWidth, outerHeight]") == [size["width"], size["height"]]
        self.wait(f"the page to hear of its window's size {width}×{height}", heard)
        return self.js("return [innerWidth, innerHeight]")

    def unemulate(self):
        self.emulate(800, 700, self.own_ratio)

    def hold_key(self, key, code, keycode, repeats=5):
        self.needs("held keys")

    def console_errors(self):
        self.needs("console")

    def before_every_document(self, source):
        self.needs("script before the page")


class FirefoxPage(Page):
    """Firefox ESR over WebDriver BiDi, through puppeteer-core in node (tests/web/firefox_bridge.js)."""
    engine = "firefox"

    def __init__(self, server, ratio=1, scrollbars=False):
        super().__init__(server, ratio, scrollbars)
        self.bridge = subprocess.Popen(["node", os.path.join(os.path.dirname(__file__), "firefox_bridge.js"),
                                        str(ratio), str(server.port)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       text=True, encoding="utf-8")
        self.kept = False
        self.ask("start")

    def ask(self, op, **arguments):
        self.bridge.stdin.write(json.dumps({"op": op, **arguments}) + "\n")
        self.bridge.stdin.flush()
        line = self.bridge.stdout.readline()
        if not line:
            raise AssertionError(f"the Firefox bridge ended at {op}")
        answer = json.loads(line)
        if "error" in answer:
            message = answer["error"]
            if "context" in message.lower() and ("destroyed" in message or "discarded" in message
                                                 or "navigat" in message):
                raise Between()
            raise AssertionError(f"Firefox, {op}: {message}")
        return answer.get("ok")

    def js(self, script, *args):
        return self.ask("js", script=script, args=list(args))

    def js_promise(self, expression):
        return self.ask("js", script=f"return {expression};", args=[])

    def navigate(self, address):
        if not self.kept and address.startswith(self.origin) and "/clean-slate/" not in address:
            self.forget_site()
        try:
            self.ask("go", url=address)
        except Between:  # the tab was still going somewhere the last time it was sent: once more
            self.ask("go", url=address)

    def navigate_and_load(self, address):
        self.ask("load", url=address)

    def screenshot_png(self):
        return base64.b64decode(self.ask("shot"))

    def press_at(self, x, y, count=1):
        self.ask("click", x=x, y=y, count=count)

    def click(self, selector):
        self.ask("clickOn", selector=selector)

    def key(self, name):
        self.ask("key", key=name)

    def tabs(self):
        return self.ask("tabs")

    def switch_to_new_tab(self):
        self.ask("tab", index=1)

    def close_tab(self):
        self.ask("closeTab")

    def url(self):
        return self.js("return location.href")

    def emulate(self, width, height, ratio, mobile=True):
        self.ask("viewport", width=width, height=height, scale=ratio)
        self.ratio = ratio

    def unemulate(self):
        self.emulate(800, 700, self.own_ratio)

    def hold_key(self, key, code, keycode, repeats=5):
        self.ask("hold", key=key, repeats=repeats)

    def console_errors(self):
        return self.ask("consoleErrors")

    def before_every_document(self, source):
        self.ask("beforeEveryDocument", source=source)

    def close(self):
        try:
            self.ask("quit")
        except Exception:
            pass
        self.bridge.stdin.close()
        self.bridge.wait(WAIT)


def difference(a, b):
    """The largest difference of one channel between two pictures of one size."""
    return max(high for _, high in ImageChops.difference(a, b).getextrema())


def pictures(ratio):
    suffix = {1: "", 2: "@2x", 3: "@3x"}[ratio]
    return {k: Image.open(os.path.join(SITE, "tiles", f"tile{k:02d}{suffix}.jpg")).convert("RGB") for k in range(1, 16)}


def read_board(page, refs):
    """The tile each slot shows (0 for an empty slot, None for anything else), and the worst
    difference of a recognised slot from its picture."""
    # Taken where the board stood before and after the picture: a window still being fitted to
    # a viewport that has just changed is photographed again.
    page.drawn()

    def still():
        origin = page.client_origin()
        image = page.shot()
        return (origin, image) if page.client_origin() == origin else None
    origin, image = page.wait("the board to stand still for its picture", still)
    board, worst = [], 0
    for slot in range(1, 17):
        pixels = page.slot_pixels(image, slot, origin)
        best = min(refs, key=lambda k: difference(pixels, refs[k]))
        d = difference(pixels, refs[best])
        if d <= 24:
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
    """The board as the page's own tile places say (0: the blank)."""
    places = page.js("return [...document.querySelectorAll('.tile')].map(t => [+t.dataset.tile, "
                     "parseInt(t.style.left), parseInt(t.style.top)])")
    board = [0] * 16
    for tile, left, top in places:
        board[(top - 3) // 100 * 4 + (left - 4) // 100] = tile
    return board


class Cases:
    def __init__(self):
        self.passed = 0
        self.failed = 0
        self.skipped = 0

    def run(self, name, case, *args):
        try:
            case(*args)
        except Skip as reason:
            self.skipped += 1
            print(f"ok - {name} # SKIP {reason}", flush=True)
        except Exception as error:  # every case is reported on its own
            self.failed += 1
            print(f"not ok - {name}: {error}", flush=True)
            if not isinstance(error, AssertionError):
                traceback.print_exc()
        else:
            self.passed += 1
            print(f"ok - {name}", flush=True)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def dealt_board(page, refs):
    board, worst = read_board(page, refs)
    check(board in ARRANGEMENTS, f"board {board} is none of the three deals (worst picture difference {worst})")
    return board, worst


# ---- the board: pictures, the move rule, every screen ------------------------------------------

def case_deal_drawn_from_pictures(page):
    page.unemulate()
    ratio = page.ratio
    page.open()
    board, worst = dealt_board(page, pictures(ratio))
    print(f"# ratio {ratio}: arrangement {ARRANGEMENTS.index(board)}, largest channel difference {worst}")
    # Each tile is one tile throughout: its id, the number it is pressed as, its name and picture.
    tiles = page.js("return [...document.querySelectorAll('.tile')].map(t => [t.id, t.dataset.tile, "
                    "t.getAttribute('aria-label'), t.querySelector('img').getAttribute('src')])")
    wrong = [t for t in tiles if not (t[0] == f"Image{t[1]}" == f"Image{t[2]}" and t[3] == f"tiles/tile{int(t[1]):02d}.jpg")]
    check(len(tiles) == 15 and not wrong, f"tiles that name another tile: {wrong}")
    check(page_board(page) == board, f"the page places the tiles as {page_board(page)}, the screen shows {board}")
    check(worst <= 2, f"the tiles differ from their pictures by up to {worst}")
    sources = page.js("return [...document.querySelectorAll('.tile img')].map(i => i.currentSrc)")
    suffix = {1: ".jpg", 2: "@2x.jpg", 3: "@3x.jpg"}[ratio]
    wanted = [src.endswith(suffix) and (ratio > 1 or "@" not in src) for src in sources]
    check(len(sources) == 15 and all(wanted), f"pictures at ratio {ratio}: {sources}, expected *{suffix}")


def case_clicks_follow_the_rule(page):
    page.unemulate()
    refs = pictures(1)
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


def whole_device_pixels(value, ratio):
    return abs(value * ratio - round(value * ratio)) < 0.02


def case_every_screen(page, width, height, ratio):
    """The whole window in view, nothing to scroll, 1:1 where it fits, on whole device pixels."""
    page.emulate(width, height, ratio, mobile=width < 700)
    page.open(pictures=False)
    page.wait("the window's place to settle", lambda: page.js("return document.getElementById('Form2').style.getPropertyValue('--fit')") != "")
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
    if ratio != 3:
        sources = page.js("return [...document.querySelectorAll('.tile img')].map(i => i.currentSrc)")
        check(not any("@3x" in s for s in sources), f"{seen}: ratio-3 pictures loaded: {sources[0]}")


def fitted(page, width, height):
    """Where the window stands once fitted, and what it should fill: the window's box, the
    viewport's width and height for it (without a scrollbar's band), and the scrollbars' bands."""
    page.wait("the window's place to settle", lambda: page.js(
        "return document.getElementById('Form2').style.getPropertyValue('--fit')") != "")
    box = page.rect("#Form2")
    room = page.js("const e = document.documentElement; return [e.clientWidth, e.clientHeight, "
                   "e.clientHeight - document.getElementById('footer').offsetHeight - 8, innerWidth, innerHeight]")
    return box, room


def case_turned_sideways(page, first, then):
    """A phone turned after the page opened: the window fits the new viewport at once."""
    page.emulate(*first, 2, mobile=True)
    page.open(pictures=False)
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
            page.open(pictures=False)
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
        page.open(pictures=False)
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


# ---- presses: tiles, the button, the menu, a screen reader ------------------------------------

def case_tiles_in_board_order_and_moves_heard(page):
    page.unemulate()
    page.open(pictures=False)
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
    page.open(pictures=False)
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
    page.open(pictures=False)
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
    page.open(pictures=False)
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
    page.open(pictures=False)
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
    refs = pictures(1)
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
    dealt_board(page, refs)
    check(not page.displayed("#ended"), "the ended notice stays up")


def case_forced_colours(page):
    """In a contrast theme the frame, the menu bar and the focused control keep visible lines."""
    page.needs("devtools")
    page.unemulate()
    page.cdp("Emulation.setEmulatedMedia", {"features": [{"name": "forced-colors", "value": "active"}]})
    try:
        page.open(pictures=False)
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


# ---- loading: words never a blank page, failures, a folder, offline ---------------------------

def seen_state(page):
    try:
        return read_state(page)
    except Between:
        return "no page yet"


def read_state(page):
    return page.js("""
      const shown = id => { const e = document.getElementById(id); return !!e && !e.hidden && e.getClientRects().length > 0; };
      // about:blank still, or ours not read as far as its loading words
      if (!document.body || !document.getElementById('loadingText')) return 'no page yet';
      // Nor drawn before its stylesheet is in (a busy browser is asked in between): the styles
      // computed without it are no state a player sees.
      if (getComputedStyle(document.querySelector('#loading .words')).display !== 'grid') return 'no page yet';
      if (shown('Form2')) return 'window';
      if (shown('noGame') && shown('loading')) return 'noGame beside the loading words';
      if (shown('noGame')) return 'noGame: ' + document.getElementById('noGame').textContent;
      const visible = id => getComputedStyle(document.getElementById(id)).visibility === 'visible';
      if (shown('loading') && visible('loadingStuck')) return 'stuck: ' + document.getElementById('loadingStuck').textContent;
      if (shown('loading')) return 'loading: ' + document.getElementById('loadingText').textContent;
      return 'blank';""")


def watch_loading(page, expected, what):
    """Polls from navigation on: every state seen is the window or words, until the expected one."""
    page.go()
    seen = []
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        state = seen_state(page)
        if not seen or seen[-1] != state:
            seen.append(state)
        check(state != "blank", f"{what}: a blank page after {seen}")
        if expected(state):
            return seen
        time.sleep(0.05)
    raise AssertionError(f"{what}: waited {WAIT} s, saw {seen}")


def case_failing_file(page, path, fault, outcome):
    page.unemulate()
    page.server.reset({each: fault for each in path.split("+")})
    try:
        if outcome == "window":
            seen = watch_loading(page, lambda s: s == "window", f"{path} {fault}")
        elif outcome == "stuck":  # no script of the page runs: the stylesheet's own words
            seen = watch_loading(page, lambda s: s == f"stuck: {STUCK}", f"{path} {fault}")
        elif outcome == "failed":
            seen = watch_loading(page, lambda s: s == f"noGame: {FAILED}", f"{path} {fault}")
        elif outcome == "slow":
            seen = watch_loading(page, lambda s: s == f"loading: {SLOW}", f"{path} {fault}")
            check(seen[0] in ("no page yet", "loading: 読み込んでいます…"), f"{path} {fault}: first seen {seen[0]}")
            page.server.release.set()
            page.wait(f"the window once {path} arrives", page.shown)
        else:  # a picture: the board plays without it
            seen = watch_loading(page, lambda s: s == "window", f"{path} {fault}")
            tile = int(path[-6:-4])
            drawn = page.js(f"const t = document.getElementById('Image{tile}'); return [t.hasAttribute('data-picture'), "
                            "getComputedStyle(t.querySelector('img')).visibility, getComputedStyle(t, '::before').content]")
            # Firefox gives the declared value of the number, the others the number itself.
            check(drawn[:2] == [False, "hidden"] and drawn[2] in (f'"{tile}"', "attr(data-tile)"),
                  f"tile {tile} without its picture: {drawn}")
            page.drawn()
            image = page.shot()
            slot = page_board(page).index(tile) + 1
            pixels = page.slot_pixels(image, slot)
            colours = pixels.getcolors(98 * 98)
            check(colours is None or len(colours) > 3, f"tile {tile}'s slot is plain: {colours}")
            if fault == "stalled":
                page.server.release.set()
                page.wait(f"tile {tile}'s picture once it arrives", lambda: page.js(
                    f"return document.getElementById('Image{tile}').hasAttribute('data-picture')"))
        print(f"# {path} {fault}: {' → '.join(seen)}")
    finally:
        page.server.reset()


def case_untold_pictures(page):
    """Pictures whose load events never reach the page's scripts (a busy Firefox now and then
    tells of some not at all) still show on their tiles once they are whole."""
    page.unemulate()
    # From here on in this session: tiles 3 and 7 are never told of.
    page.before_every_document(
        "document.addEventListener('load', e => { if (e.target.tagName === 'IMG' && e.target.closest('#Image3, #Image7')) "
        "e.stopImmediatePropagation(); }, true);")
    page.open()


def case_without_webassembly(page):
    page.unemulate()
    # A browser without WebAssembly, from here on in this session.
    page.before_every_document("delete globalThis.WebAssembly;")
    seen = watch_loading(page, lambda s: s.startswith("noGame: ") and "WebAssembly" in s, "without WebAssembly")
    check(not page.displayed("#Form2"), f"a window that cannot play is shown: {seen}")


def case_opened_from_a_folder(page):
    page.unemulate()
    folder = tempfile.mkdtemp(prefix="slidegame-unpacked-")
    try:
        shutil.copytree(SITE, folder, dirs_exist_ok=True)
        page.console_errors()  # what earlier cases left
        page.open("file://" + os.path.join(folder, "index.html"))
        before, _ = dealt_board(page, pictures(1))
        page.click_slot(15)
        page.wait("a tile to move", lambda: page_board(page) == before[:14] + [0, before[14]])
        errors = page.console_errors()
        check(not errors, f"console errors: {errors}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def case_strict_policy(page):
    """Served with a strict Content-Security-Policy header, the page plays and breaks no rule of it."""
    page.unemulate()
    page.console_errors()  # what earlier cases left
    page.server.headers = {"Content-Security-Policy": STRICT_POLICY}
    try:
        refs = pictures(1)
        page.open()
        before, _ = dealt_board(page, refs)
        page.click_slot(15)  # left of the blank: slides right
        after, _ = read_board(page, refs)
        check(after == before[:14] + [0, before[14]], f"under the policy, after a click on slot 15: {after}")
        errors = page.console_errors()
        check(not errors, f"console errors under the policy: {json.dumps(errors, ensure_ascii=False)}")
    finally:
        page.server.headers = {}


def case_no_console_errors(page):
    page.unemulate()
    page.console_errors()  # what earlier cases left
    page.open()
    errors = page.console_errors()
    check(not errors, f"console errors: {json.dumps(errors, ensure_ascii=False)}")


def gz(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def case_sizes(page):
    """What a ratio-1 visit loads, by the server's log, the manifest and the worker included."""
    page.unemulate()
    page.server.reset()
    page.open()
    loaded = set(page.server.paths) | {"/manifest.json", "/sw.js"}
    total = sum(gz(os.path.join(SITE, p.lstrip("/") or "index.html")) for p in loaded if p not in ("/favicon.ico",))
    code = gz(os.path.join(SITE, "slidegame.wasm")) + gz(os.path.join(SITE, "slidegame.js"))
    print(f"# gzip -9: .wasm + its loader {code} B; a ratio-1 visit {total} B ({len(loaded)} files)")
    check(code <= 48 * 1024, f".wasm + its loader weigh {code} B gzip -9, over 48 KiB")
    check(total <= 144 * 1024, f"a ratio-1 visit loads {total} B gzip -9, over 144 KiB: {sorted(loaded)}")
    check(not any("@" in p for p in loaded), f"a ratio-1 visit loads dense pictures: {sorted(loaded)}")


def kept_copies(page):
    return page.js_promise(
        "caches.keys().then(async names => { const out = {};"
        "  for (const n of names) out[n] = (await (await caches.open(n)).keys()).map(r => new URL(r.url).pathname);"
        "  return out; })")


SHELL = ["", "slidegame.css", "start.js", "slidegame.js", "slidegame.wasm", "manifest.json", "slidegame.png",
         "slidegame-256.png", "notices/NOTICES.txt"]


def wait_kept(page, wanted, what="the site to be kept"):
    page.wait(what, lambda: any(wanted <= set(paths) for paths in kept_copies(page).values()),
              seen=lambda: {name: sorted(set(wanted) - set(paths)) for name, paths in kept_copies(page).items()})


def played_offline(page, address, refs):
    try:
        page.open(address)
    except AssertionError as error:
        raise AssertionError(f"offline at {address}: {error}") from None
    before, _ = dealt_board(page, refs)
    page.click_slot(15)  # left of the blank: slides right
    after, _ = read_board(page, refs)
    expected = before[:14] + [0, before[14]]
    check(after == expected, f"offline at {address}: after a click on slot 15 the board is {after}, expected {expected}")


def case_offline_at_every_address(page):
    """After one visit, with no network, the page plays at every address a visitor comes back
    by: a bookmark to index.html, a link with a query, a fragment."""
    page.keep_site(True)
    page.unemulate()
    refs = pictures(1)
    page.open()
    wait_kept(page, {"/", "/slidegame.wasm"} | {f"/tiles/tile{k:02d}.jpg" for k in range(1, 16)})
    page.server.stop()  # offline from here
    try:
        for address in ("", "index.html", "?from=home", "index.html?from=home", "#board"):
            played_offline(page, page.origin + address, refs)
    finally:
        page.server.start()


def case_offline_and_updated(page):
    """A second visit with no network plays from the kept copy; a new site replaces it."""
    page.keep_site(True)
    page.unemulate()
    refs = pictures(1)
    page.open()
    wanted = {"/", "/slidegame.wasm", "/manifest.json"} | {
        f"/tiles/tile{k:02d}.jpg" for k in range(1, 16)}
    wait_kept(page, wanted)
    first = list(kept_copies(page))
    if page.engine == "chromium":  # the others install no sites
        manifest = page.cdp("Page.getAppManifest")
        check(not manifest.get("errors") and '"standalone"' in manifest.get("data", ""),
              f"the manifest: {manifest.get('errors')}")
        refusals = page.cdp("Page.getInstallabilityErrors").get("installabilityErrors")
        check(not refusals, f"the browser would not install the game: {refusals}")
    page.server.stop()  # offline from here
    try:
        page.open()
        dealt_board(page, refs)
        check(page.js("return !!navigator.serviceWorker.controller"), "the offline page is not served by the worker")
    except BaseException:
        page.server.start()  # the cases after this one are online
        raise
    # A new version of the site on the same address.
    index = os.path.join(page.server.directory, "index.html")
    with open(index, encoding="utf-8") as f:
        text = f.read()
    with open(index, "w", encoding="utf-8") as f:
        f.write(text.replace("</head>", '<meta name="version" content="next">\n</head>'))
    worker = os.path.join(page.server.directory, "sw.js")
    with open(worker, encoding="utf-8") as f:
        text = f.read()
    with open(worker, "w", encoding="utf-8") as f:
        f.write(text.replace(first[0], first[0] + "-next"))
    page.server.start()
    # The browser looks for a new worker after a visit and installs it in the background, which
    # takes a while on a busy machine; an install that failed is tried again on the next visit.
    replaced = lambda: list(kept_copies(page)) == [first[0] + "-next"]
    deadline = time.monotonic() + 6 * WAIT  # a fail-safe: the new copy is waited for, not timed
    while True:
        page.open()
        try:
            page.wait("the new copy to replace the old", replaced, seconds=WAIT, seen=lambda: (
                {name: len(files) for name, files in kept_copies(page).items()}, page.js_promise(
                    "navigator.serviceWorker.getRegistration().then(r => r && ['installing', 'waiting', 'active']"
                    ".map(w => r[w] && `${w}: ${r[w].state}`).filter(Boolean))")))
            break
        except AssertionError:
            if time.monotonic() > deadline:
                raise
    page.open()
    check(page.js("return !!document.querySelector('meta[name=version]')"),
          "the visit after the update still shows the old page")


def case_dropped_copy_stays_dropped(page):
    """A worker still serving the page after a newer one has dropped its copy (a new version
    just installed) does not make that copy anew, empty, by fetching or keeping for the page."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    try:
        page.open()
        # All kept first: the page's own keeping is done, and only what follows can make a copy.
        wait_kept(page, {"/", "/slidegame.wasm", "/manifest.json"} | {f"/tiles/tile{k:02d}.jpg" for k in range(1, 16)})
        copy = list(kept_copies(page))[0]
        page.js_promise(f"caches.delete({json.dumps(copy)})")
        # Through the worker: a picture fetched, and the pictures named to it for keeping.
        page.js_promise("fetch('tiles/tile01.jpg?again').then(r => r.ok)")
        page.js("navigator.serviceWorker.controller.postMessage({ keep: [new URL('tiles/tile02.jpg', location).href] })")
        page.js_promise("fetch('tiles/tile03.jpg?again').then(r => r.ok)")  # after the message, in order
        copies = kept_copies(page)
        check(copy not in copies, f"the dropped copy is back: {copies}")
    finally:
        page.keep_site(False)


def case_in_a_sub_folder(page):
    """The site in a folder of a larger one: it plays, an installed game starts there, and after
    one visit it plays offline at the folder's addresses."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    folder = page.origin + "games/slidegame/"
    refs = pictures(1)
    page.open(folder)
    dealt_board(page, refs)
    places = page.js_promise("fetch('manifest.json').then(r => r.json()).then(m => { "
                             "const at = new URL('manifest.json', location.href); "
                             "return [new URL(m.start_url, at).pathname, new URL(m.scope, at).pathname]; })")
    check(places == ["/games/slidegame/", "/games/slidegame/"],
          f"the manifest's start and scope in the folder are {places}")
    wait_kept(page, {"/games/slidegame/" + p for p in SHELL})
    page.server.stop()  # offline from here
    try:
        for address in ("", "index.html", "index.html?from=home#board"):
            played_offline(page, folder + address, refs)
    finally:
        page.server.start()


def case_kept_despite_a_dropped_request(page):
    """One request of the worker's lost on the first visit: tried again, the copy is whole."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    page.server.reset({"/notices/NOTICES.txt": "dropped once"})
    page.open()
    wait_kept(page, {"/" + p for p in SHELL})
    check(page.server.count("/notices/NOTICES.txt") >= 2, "the dropped request was never made")


def case_offline_dense_screen(page):
    """After a visit on a dense screen, offline: its own pictures, not plain tiles."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    page.open()
    wait_kept(page, {f"/tiles/tile{k:02d}@2x.jpg" for k in range(1, 16)}, "the screen's pictures to be kept")
    page.server.stop()
    try:
        page.open()
        sources = page.js("return [...document.querySelectorAll('.tile img')].map(i => i.currentSrc)")
        check(all(s.endswith("@2x.jpg") for s in sources), f"offline at ratio 2 the pictures are {sources[:2]}…")
        dealt_board(page, pictures(2))
    finally:
        page.server.start()


def case_each_file_downloaded_once(page):
    """With the browser's HTTP cache at work (as for a visitor), the page and its worker download
    every file once: the code's early start is the code the game uses, and the worker keeps what
    the browser already has."""
    page.unemulate()
    page.forget_site()
    page.keep_site(True)
    page.http_cache(True)
    try:
        page.server.reset()
        page.open()
        wanted = {"/" + p for p in SHELL} | {f"/tiles/tile{k:02d}.jpg" for k in range(1, 16)}
        wait_kept(page, wanted)
        code = {"/", "/slidegame.css", "/start.js", "/slidegame.js", "/slidegame.wasm"}
        with page.server.lock:
            downloads = [path for path, by_worker in page.server.downloads
                         if page.engine != "webkit" or (not by_worker and path in code)]
        if page.engine == "webkit":
            print(f"# the page's downloads of its code alone: {CANNOT['http cache']['webkit']}, so the "
                  "worker fetches anew, and so does a second use of a picture")
        twice = sorted({p for p in downloads if downloads.count(p) > 1})
        print(f"# {len(downloads)} downloads of {len(set(downloads))} files")
        check(code <= set(downloads), f"a first visit that never downloaded {sorted(code - set(downloads))}")
        check(not twice, f"downloaded more than once: {twice}")
    finally:
        page.http_cache(False)


# ------------------------------------------------------------------------------------------------

def main():
    tools = {"chromium": ["/usr/bin/chromium", "/usr/bin/chromedriver"],
             "firefox": ["/usr/bin/firefox-esr", os.environ.get("PUPPETEER", "PUPPETEER (set by scripts/web.sh)")],
             "webkit": ["/usr/bin/WebKitWebDriver", MINIBROWSER]}[ENGINE]
    if ENGINE != "chromium" and not os.environ.get("DISPLAY") and ENGINE == "webkit":
        print("page_check: skipped, WebKitGTK needs an X server (run it under tests/with_xvfb.sh)")
        return 77
    for tool in tools:
        if not os.path.exists(tool):
            print(f"page_check: skipped, {tool} is missing (scripts/setup.sh installs it)")
            return 77
    copy = tempfile.mkdtemp(prefix="slidegame-site-")  # served, so the update case can change it
    shutil.copytree(SITE, copy, dirs_exist_ok=True)
    os.makedirs(os.path.join(copy, "games"))
    os.symlink("..", os.path.join(copy, "games", "slidegame"))  # the same site, in a sub-folder
    server = Server(copy)
    if ENGINE != "chromium":
        # Their drivers cannot turn the HTTP cache off: every visit a first one all the same.
        server.base_headers = {"Cache-Control": "no-store"}
    engine = {"chromium": ChromiumPage, "firefox": FirefoxPage, "webkit": WebKitPage}[ENGINE]
    cases = Cases()
    screens = [(320, 480), (360, 640), (390, 844), (480, 320), (640, 360), (844, 390), (800, 700), (1280, 800)]
    ratios = [1, 1.25, 1.5, 2, 3]
    groups = {
        "board": [
            ("deal drawn from the pictures at ratio 1", case_deal_drawn_from_pictures),
            ("clicks follow the move rule", case_clicks_follow_the_rule),
            *[(f"every screen: {w}×{h} at ratio 2", case_every_screen, w, h, 2) for w, h in screens],
            *[(f"whole device pixels: 800×700 at ratio {r}", case_every_screen, 800, 700, r) for r in ratios],
            ("a tap on a phone moves a tile, nothing zooms", case_taps),
            ("a phone turned sideways: the window fits at once", case_turned_sideways, (360, 640), (640, 360)),
            *[(f"classic scrollbars: {w}×{h} filled and centred", case_classic_scrollbars, w, h)
              for w, h in [(320, 480), (640, 360)]],
            ("deal drawn from the pictures at ratio 2", case_deal_drawn_from_pictures),
            ("deal drawn from the pictures at ratio 3", case_deal_drawn_from_pictures),
        ],
        "presses": [
            ("tiles heard in board order, each press told", case_tiles_in_board_order_and_moves_heard),
            *[(f"a {how} press on a tile moves it", case_tile_presses, how) for how in ("pointer", "detail 0")],
            *[(f"a {how} press opens one tab", case_button_opens_one_tab, how)
              for how in ("pointer", "held Enter", "held Space")],
            *[(f"a refused tab after a {how} press brings one box", case_refused_tab_brings_one_box, how)
              for how in ("pointer", "held Enter", "held Space", "detail 0")],
            *[(f"the menu closes by {how} and gives the keyboard back", case_menu_closes, how)
              for how in ("a second click on ファイル", "Escape", "a press outside the window",
                          "a press in the window", "Tab out of the menu")],
            ("閉じる ends the game, starting again deals", case_close_and_start_again),
            ("forced colours keep the frame, the menu bar and the focus", case_forced_colours),
        ],
        "loading": [
            ("sizes within the limits", case_sizes),
            ("no error in the console", case_no_console_errors),
            ("a strict security policy: the game plays, nothing refused", case_strict_policy),
            *[(f"{path} {fault}: {outcome}", case_failing_file, path, fault, outcome) for path, fault, outcome in [
                ("/slidegame.wasm", "missing", "failed"),
                ("/slidegame.wasm", "garbled", "failed"),
                ("/slidegame.wasm", "stalled", "slow"),
                ("/slidegame.wasm", "untyped", "window"),  # not said to be application/wasm
                ("/slidegame.js", "missing", "failed"),
                ("/start.js", "missing", "window"),
                ("/start.js+/slidegame.js", "missing", "stuck"),
                ("/tiles/tile07.jpg", "missing", "plain tile"),
                ("/tiles/tile12.jpg", "stalled", "plain tile"),
            ]],
            ("opened from a folder, the game plays", case_opened_from_a_folder),
            ("offline at every address of the page", case_offline_at_every_address),
            ("offline from the kept copy, replaced by a new version", case_offline_and_updated),
            ("a copy dropped under its worker stays dropped", case_dropped_copy_stays_dropped),
            ("in a sub-folder: plays, installs there, offline there", case_in_a_sub_folder),
            ("a request of the worker's dropped once: the copy is whole", case_kept_despite_a_dropped_request),
            ("each file downloaded once, the worker's keeping included", case_each_file_downloaded_once),
            ("offline on a dense screen: its pictures, at ratio 2", case_offline_dense_screen),
            ("pictures never told of still show", case_untold_pictures),
            ("without WebAssembly the page says so", case_without_webassembly),
        ],
    }
    page = None
    try:
        only = re.compile(os.environ.get("PAGE_CASES", ""))  # to run some cases while working on them
        for name, case, *args in groups[GROUP]:
            if not only.search(name):
                continue
            # Pictures compared pixel for pixel need a browser of their ratio of its own.
            ratio = int(name[-1]) if case in (case_deal_drawn_from_pictures, case_offline_dense_screen) else 1
            if ENGINE == "webkit" and case is case_every_screen and args[2] == int(args[2]):
                ratio = args[2]  # WebKit's ratio is the whole browser's
            scrollbars = case is case_classic_scrollbars  # the others see the page without them
            # WebKit keeps the game's code in memory from one page to the next even where the
            # server says no-store: a case that needs the server asked anew needs a new browser.
            afresh = ENGINE == "webkit" and case in (case_failing_file, case_each_file_downloaded_once)
            if page is None or afresh or (page.own_ratio, page.scrollbars) != (ratio, scrollbars):
                if page:
                    page.close()
                page = engine(server, ratio, scrollbars)
            cases.run(name, case, page, *args)
    except Exception as error:
        cases.failed += 1
        print(f"not ok - browser session: {error}")
        traceback.print_exc()
    finally:
        if page:
            page.close()
        server.release.set()
        try:
            server.stop()
        except Exception:
            pass
        shutil.rmtree(copy, ignore_errors=True)
    print(f"{ENGINE}: {cases.passed} passed, {cases.failed} failed, {cases.skipped} skipped")
    return 1 if cases.failed else 0


if __name__ == "__main__":
    started = time.monotonic()
    status = main()
    print(f"# {time.monotonic() - started:.1f} s")
    sys.exit(status)
