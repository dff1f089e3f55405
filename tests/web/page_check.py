#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The game's page as a player meets it, in Chromium, Firefox ESR or WebKitGTK, served from
# 127.0.0.1. The web page's host is mapped to the same server, so the tab the button opens
# lands there and is counted. The server can fail, garble or stall any file, and stop. Each case
# prints ok/not ok and what it compared; the last line counts them.
# The cases are in a file per group (cases_board.py, cases_presses.py, cases_loading.py,
# cases_offline.py), each engine's driver in a file of its own behind driver_base.Page.
# usage: page_check.py SITE_DIR ADDRESS GROUP [ENGINE]   (GROUP: board, presses, loading or offline;
# ENGINE: chromium, the default, firefox or webkit; PAGE_CASES=REGEX runs the cases it matches)
import importlib
import os
import re
import shutil
import sys
import tempfile
import time
import traceback

from common import ENGINE, GROUP, SITE, Skip
from site_server import Server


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


def session_for(case):
    """What browser session a case needs: its device pixel ratio, classic scrollbars or not, and
    whether it needs a browser of its own."""
    ratio = case.ratio
    if ENGINE == "webkit" and case.webkit_ratio:
        ratio = case.webkit_ratio  # WebKit's ratio is the whole browser's
    # WebKit keeps the game's code in memory from one page to the next even where the server says
    # no-store: a case that needs the server asked anew needs a new browser.
    afresh = ENGINE == "webkit" and case.fresh_server
    return ratio, case.scrollbars, afresh


def main():
    engine = {"chromium": ("driver_chromium", "ChromiumPage"), "firefox": ("driver_firefox", "FirefoxPage"),
              "webkit": ("driver_webkit", "WebKitPage")}[ENGINE]
    engine = getattr(importlib.import_module(engine[0]), engine[1])
    group = importlib.import_module(f"cases_{GROUP}")
    copy = tempfile.mkdtemp(prefix="slidegame-site-")  # served, so the update case can change it
    shutil.copytree(SITE, copy, dirs_exist_ok=True)
    os.makedirs(os.path.join(copy, "games"))
    os.symlink("..", os.path.join(copy, "games", "slidegame"))  # the same site, in a sub-folder
    server = Server(copy)
    if ENGINE != "chromium":
        # Their drivers cannot turn the HTTP cache off: every visit a first one all the same.
        server.base_headers = {"Cache-Control": "no-store"}
    cases = Cases()
    page = None
    try:
        only = re.compile(os.environ.get("PAGE_CASES", ""))  # to run some cases while working on them
        for case in group.CASES:
            if not only.search(case.name):
                continue
            ratio, scrollbars, afresh = session_for(case)
            if page is None or afresh or (page.own_ratio, page.scrollbars) != (ratio, scrollbars):
                if page:
                    page.close()
                page = engine(server, ratio, scrollbars)
            cases.run(case.name, case.run, page, *case.args)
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
