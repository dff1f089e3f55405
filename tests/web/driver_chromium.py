# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Headless Chromium through chromedriver, with its DevTools Protocol.
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService

from common import HOST, WAIT
from driver_selenium import SeleniumPage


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
