# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Firefox ESR over WebDriver BiDi, through puppeteer-core in node (firefox_bridge.js).
import base64
import json
import os
import subprocess

from common import WAIT, Between
from driver_base import Page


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
