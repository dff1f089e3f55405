#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Navigation → the board painted whole in Firefox ESR or WebKitGTK, on loopback, for our page and
# the peer's, through the page tests' own drivers and server (no HTTP cache, no service worker:
# every visit a first one). The same probe as bench/web_first_paint.py: our window shown with every
# tile's picture laid out, or ink at the centre of the peer's canvas; the time read in the frame
# after. Firefox runs it before each page; WebKit's driver runs no script before a page's own, so
# there each page is served with the probe as the first script of its head (a file of the same
# site, so the page's own policy allows it; the same for both pages).
# usage: web_first_paint_engines.py ENGINE RUNS OUR_PAGE.html PEER_PAGE.html
import os
import shutil
import statistics
import sys
import tempfile
import time

engine, runs, our_page, peer_page = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "web"))
sys.argv = [sys.argv[0], os.path.dirname(our_page), "http://www.example.com/town/", "bench", engine]
from web_first_paint import PROBE, print_milestones  # noqa: E402

from site_server import Server  # noqa: E402


def with_probe(site, page_name):
    """A copy of the site whose page loads the probe first."""
    copy = tempfile.mkdtemp(prefix="slidegame-bench-")
    shutil.copytree(site, copy, dirs_exist_ok=True)
    with open(os.path.join(copy, "board-probe.js"), "w", encoding="utf-8") as f:
        f.write(PROBE)
    path = os.path.join(copy, page_name)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    head = text.index("<head>") + len("<head>")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text[:head] + '<script src="board-probe.js"></script>' + text[head:])
    return copy


def main():
    if engine == "firefox":
        from driver_firefox import FirefoxPage as Engine
    else:
        from driver_webkit import WebKitPage as Engine
    pages = [("ours", os.path.dirname(our_page), os.path.basename(our_page)),
             ("peer", os.path.dirname(peer_page), os.path.basename(peer_page))]
    copies = {}
    for name, site, page_name in pages:
        copies[name] = with_probe(site, page_name) if engine == "webkit" else tempfile.mkdtemp(prefix="slidegame-bench-")
        if engine != "webkit":
            shutil.copytree(site, copies[name], dirs_exist_ok=True)
    servers = {name: Server(copies[name]) for name, _, _ in pages}
    for server in servers.values():
        server.base_headers = {"Cache-Control": "no-store"}
    browser = Engine(servers["ours"])
    browser.keep_site(True)  # the site is cleared here before each visit, not by the driver
    times = {name: [] for name, _, _ in pages}
    steps = []
    try:
        if engine == "firefox":
            browser.before_every_document(PROBE)
        for run in range(runs + 1):
            for name, _, page_name in pages:
                browser.origin = f"http://127.0.0.1:{servers[name].port}/"
                browser.forget_site()
                browser.navigate(browser.origin + page_name)
                painted = browser.wait("the board painted whole", lambda: browser.js("return window.__boardPainted"),
                                       seen=lambda: browser.js(
                                           "const shown = id => { const e = document.getElementById(id); "
                                           "return e ? !e.hidden : 'none'; }; return `${location.href}, "
                                           "${document.readyState}, window ${shown('Form2')}, words "
                                           "${shown('loading')}/${shown('noGame')}`"))
                if run:  # the first round warms the browser and the servers
                    times[name].append(painted)
                    if name == "ours":
                        steps.append(browser.js("return window.__milestones"))
    finally:
        browser.close()
        for server in servers.values():
            server.stop()
        for copy in copies.values():
            shutil.rmtree(copy, ignore_errors=True)
    print(f"navigation → board painted whole, {engine}, loopback, window 800×700, {runs} runs each, milliseconds")
    for name, values in times.items():
        q = statistics.quantiles(values, n=4)
        print(f"  {name}: median {statistics.median(values):.1f}  (quartiles {q[0]:.1f} … {q[2]:.1f})")
    print(f"  ours ÷ peer: {statistics.median(times['ours']) / statistics.median(times['peer']):.3f}")
    print_milestones("ours", steps)


if __name__ == "__main__":
    started = time.monotonic()
    main()
