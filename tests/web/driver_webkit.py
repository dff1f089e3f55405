# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# WebKitGTK's MiniBrowser through WebKitWebDriver, under the X server the test runs on.
import fcntl
import os
import tempfile
import warnings

import urllib3
from selenium import webdriver
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.webkitgtk.options import Options as WebKitGTKOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitGTKService

from common import MINIBROWSER, WAIT, Skip
from driver_selenium import SeleniumPage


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
