#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Navigation → the board painted whole in headless Chromium, for pages served from 127.0.0.1 with
# the cache off and no service worker. Our board counts as whole when the window is shown and
# every one of the fifteen tiles has its picture laid out (drawn by the browser from the page's
# own outlines, in the same frame as the board); the peer's when its canvas holds ink at its
# centre (it draws the whole board at once). The time is read in the animation frame after that,
# the first one that can have painted it. Runs alternate between the pages; medians and quartiles
# are printed. Then the first page again as a second visit, served by its service worker, at
# the folder's address and at the page's name.
# SLIDEGAME_BENCH_NETWORK=LATENCY_MS,KBIT_S emulates a slower network for every visit (for
# instance 150,1600: a poor mobile connection), the second visits included.
# SLIDEGAME_BENCH_CPU=4 slows the processor that many times (Chromium's CPU throttling).
# SLIDEGAME_BENCH_SCREEN=WIDTHxHEIGHT@RATIO emulates a phone's screen (360x640@3, say) for every
# visit; the default is a desktop window of 800 × 700 at ratio 1.
# usage: web_first_paint.py RUNS NAME=PAGE.html …
import functools
import json
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

# The tile dealt to each slot in reading order (0: the blank), one row per opening arrangement.
ARRANGEMENTS = [
    [14, 4, 12, 2, 11, 3, 15, 6, 9, 13, 5, 8, 10, 7, 1, 0],
    [13, 5, 7, 3, 11, 2, 10, 1, 9, 14, 4, 6, 15, 12, 8, 0],
    [10, 4, 12, 1, 11, 7, 5, 6, 9, 13, 15, 3, 14, 8, 2, 0],
]
# Ours is whole when the window is shown with all fifteen tiles at the places of one of the
# deals, each with its picture laid out.
PROBE = """
(() => {
  const deals = %s;
  const shown = () => {
    const w = document.getElementById('Form2');
    if (w) {
      if (w.hidden || !w.getClientRects().length) return false;
      const tiles = [...document.querySelectorAll('.tile')];
      const board = new Array(16).fill(0);
      const pictured = tiles.length === 15 && tiles.every(t => {
        const picture = t.querySelector('svg use');
        const drawing = picture && document.getElementById(picture.getAttribute('href').slice(1));
        board[Math.floor((t.offsetTop - 3) / 100) * 4 + Math.floor((t.offsetLeft - 4) / 100)] = +t.dataset.tile;
        return drawing && picture.getBoundingClientRect().width > 0;
      });
      return pictured && deals.some(d => d.every((tile, slot) => board[slot] === tile));
    }
    const c = document.getElementById('puzzlecanvas');
    if (!c || !c.width || !c.height) return false;
    const ink = c.getContext('2d').getImageData(c.width >> 1, c.height >> 1, 1, 1).data;
    return ink[3] !== 0;
  };
  // Where the time went before it: the page's document in, its stylesheet and first script in,
  // its body read, the board whole (each a time from navigation, where the engine tells it).
  const milestones = () => {
    const nav = performance.getEntriesByType('navigation')[0];
    // By the first name of a file of code, which the build names by its contents.
    const resource = (stem, extension) => {
      const named = new RegExp('/' + stem + '\\\\.[0-9a-f]{10}\\\\.' + extension + '$');
      const r = performance.getEntriesByType('resource').find(e => named.test(new URL(e.name).pathname));
      return r ? r.responseEnd : null;
    };
    return {'document in': nav ? nav.responseEnd : null, 'stylesheet in': resource('slidegame', 'css'),
            'first script in': resource('start', 'js'), 'body read': nav ? nav.domInteractive : null,
            'board whole': window.__boardPainted};
  };
  const frame = () => {
    if (shown()) requestAnimationFrame(() => {
      window.__boardPainted = performance.now();
      window.__milestones = milestones();
    });
    else requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
})();
""" % json.dumps(ARRANGEMENTS)


def serve(directory):
    # Connections kept alive and answers sent at once (TCP_NODELAY), as production web servers
    # keep and send them: Python's server writes the headers and the body apart, and on a kept
    # connection the body then waits 40 ms for the client's delayed acknowledgement.
    handler = functools.partial(type("Quiet", (http.server.SimpleHTTPRequestHandler,),
                                     {"log_message": lambda *a: None, "protocol_version": "HTTP/1.1",
                                      "disable_nagle_algorithm": True}),
                                directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    runs = int(sys.argv[1])
    pages = [arg.split("=", 1) for arg in sys.argv[2:]]
    servers = {name: serve(os.path.dirname(path)) for name, path in pages}
    profile = tempfile.mkdtemp(prefix="slidegame-bench-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--window-size=800,700", f"--user-data-dir={profile}"):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    times = {name: [] for name, _ in pages}
    try:
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": True})
        network = os.environ.get("SLIDEGAME_BENCH_NETWORK")
        if network:
            latency, kbit = (float(part) for part in network.split(","))
            rate = kbit * 1000 / 8  # bytes a second
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                "offline": False, "latency": latency, "downloadThroughput": rate, "uploadThroughput": rate})
        screen = os.environ.get("SLIDEGAME_BENCH_SCREEN")
        if screen:
            size, ratio = screen.split("@")
            width, height = (int(part) for part in size.split("x"))
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": float(ratio), "mobile": True})
        cpu = os.environ.get("SLIDEGAME_BENCH_CPU")
        if cpu:
            driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": float(cpu)})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})

        def visit(name, path, address=None):
            driver.get("about:blank")
            port = servers[name].server_address[1]
            driver.get(f"http://127.0.0.1:{port}/{os.path.basename(path) if address is None else address}")
            painted = WebDriverWait(driver, 20, poll_frequency=0.02).until(
                lambda d: d.execute_script("return window.__boardPainted"))
            if name == pages[0][0] and address is None:
                steps.append(driver.execute_script("return window.__milestones"))
            # The page's own downloads over before the next visit, so that none of them shares the
            # (emulated) network with the next page's: ours plays once its code is in.
            WebDriverWait(driver, 20, poll_frequency=0.02).until(lambda d: d.execute_script(
                "return document.readyState === 'complete' && (!document.getElementById('Form2') "
                "|| document.documentElement.classList.contains('playing'))"))
            return painted

        steps = []
        for run in range(runs + 1):
            for name, path in pages:
                painted = visit(name, path)
                if run:  # the first round warms the browser and the server
                    times[name].append(painted)
        del steps[0]
        # A second visit: the first page's service worker serves it from its copy.
        name, path = pages[0]
        driver.execute_cdp_cmd("Network.setBypassServiceWorker", {"bypass": False})
        visit(name, path)
        WebDriverWait(driver, 20, poll_frequency=0.05).until(
            lambda d: d.execute_script("return !!navigator.serviceWorker && !!navigator.serviceWorker.controller"))
        # At the addresses visitors come back by: the folder (a home-screen icon, a typed
        # address) and the page's own name (a bookmark); the browser's HTTP cache stays off.
        for address in ("", os.path.basename(path)):
            kept = f"{name}, second visit at /{address}"
            times[kept] = []
            for run in range(runs + 1):
                painted = visit(name, path, address)
                if run:
                    times[kept].append(painted)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
    network = os.environ.get("SLIDEGAME_BENCH_NETWORK")
    where = f", network {network.replace(',', ' ms, ')} kbit/s" if network else ", loopback"
    screen = os.environ.get("SLIDEGAME_BENCH_SCREEN")
    where += f", screen {screen}" if screen else ", window 800×700"
    cpu = os.environ.get("SLIDEGAME_BENCH_CPU")
    where += f", CPU slowed {cpu} ×" if cpu else ""
    print(f"navigation → board painted whole, headless Chromium{where}, {runs} runs each, milliseconds")
    for name, values in times.items():
        q = statistics.quantiles(values, n=4)
        print(f"  {name}: median {statistics.median(values):.1f}  (quartiles {q[0]:.1f} … {q[2]:.1f})")
    if len(pages) == 2:
        (ours, _), (peer, _) = pages
        print(f"  {ours} ÷ {peer}: {statistics.median(times[ours]) / statistics.median(times[peer]):.3f}")
    print_milestones(pages[0][0], steps)


def print_milestones(name, steps):
    """The medians of where the first page's time went, in the order they came."""
    kinds = sorted((k for k in steps[0] if all(s.get(k) is not None for s in steps)),
                   key=lambda k: statistics.median(s[k] for s in steps))
    print(f"  where {name}'s time went (medians, ms from navigation): " + ", ".join(
        f"{k} {statistics.median(s[k] for s in steps):.1f}" for k in kinds))


if __name__ == "__main__":
    main()
