# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# What every part of the page's tests shares: the run's settings, the game's numbers and words, how a case
# fails or is skipped.
import glob
import os
import re
import sys
import urllib.parse

# usage of the run: page_check.py SITE_DIR ADDRESS GROUP [ENGINE]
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


def code(name):
    """The site's address of a file of code by its first name (slidegame.wasm, start.js, …): the
    build names each by its contents (slidegame.wasm → /slidegame.0123456789.wasm)."""
    stem, extension = name.split(".", 1)
    found = [f for f in os.listdir(SITE)
             if re.fullmatch(rf"{re.escape(stem)}\.[0-9a-f]{{10}}\.{re.escape(extension)}", f)]
    assert len(found) == 1, f"the site has {found or 'no file'} for {name}"
    return "/" + found[0]


def slot_corner(slot):
    """Client pixels of slot 1 … 16 on the 100-pixel pitch."""
    return 4 + 100 * ((slot - 1) % 4), 3 + 100 * ((slot - 1) // 4)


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

def check(condition, message):
    if not condition:
        raise AssertionError(message)


class Case:
    """One case of a group: its name, what it runs with which arguments, and the session it
    needs (a device pixel ratio of the browser's own, WebKit's ratio for the whole browser,
    classic scrollbars, a server asked anew)."""

    def __init__(self, name, run, *args, ratio=1, webkit_ratio=None, scrollbars=False, fresh_server=False):
        self.name, self.run, self.args = name, run, args
        self.ratio, self.webkit_ratio = ratio, webkit_ratio
        self.scrollbars, self.fresh_server = scrollbars, fresh_server
