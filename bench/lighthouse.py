#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Lighthouse's mobile profile on each page, served from 127.0.0.1, RUNS times each, alternating;
# the median of each score and of the largest contentful paint, and the audits that failed in any
# run (a score under 0.9, as Lighthouse marks them).
# usage: lighthouse.py LIGHTHOUSE_CLI RUNS NAME=PAGE.html …
import functools
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading

CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]


def serve(directory):
    handler = functools.partial(type("Quiet", (http.server.SimpleHTTPRequestHandler,),
                                     {"log_message": lambda *a: None, "protocol_version": "HTTP/1.1",
                                      "disable_nagle_algorithm": True,
                                      "extensions_map": {**http.server.SimpleHTTPRequestHandler.extensions_map,
                                                         ".wasm": "application/wasm"}}),
                                directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def audit(cli, address, work):
    report = os.path.join(work, "report.json")
    profile = tempfile.mkdtemp(prefix="slidegame-lighthouse-", dir=work)
    subprocess.run(["node", cli, address, "--quiet", "--output=json", f"--output-path={report}",
                    "--only-categories=" + ",".join(CATEGORIES), "--chrome-path=/usr/bin/chromium",
                    f"--chrome-flags=--headless=new --no-sandbox --disable-gpu --user-data-dir={profile}"],
                   check=True)
    with open(report, encoding="utf-8") as f:
        result = json.load(f)
    scores = {c: result["categories"][c]["score"] for c in CATEGORIES}
    lcp = result["audits"]["largest-contentful-paint"]["numericValue"]
    failed = {}
    for category in CATEGORIES:
        for ref in result["categories"][category]["auditRefs"]:
            a = result["audits"][ref["id"]]
            # What costs the category's score: a weighted audit that did not pass.
            if ref.get("weight", 0) > 0 and a.get("score") is not None and a["score"] < 1:
                failed[ref["id"]] = f"{category}: {a['title']}, {a['score']}"
    return scores, lcp, failed


def main():
    cli, runs = sys.argv[1], int(sys.argv[2])
    pages = [arg.split("=", 1) for arg in sys.argv[3:]]
    servers = {name: serve(os.path.dirname(path)) for name, path in pages}
    work = tempfile.mkdtemp(prefix="slidegame-lighthouse-")
    seen = {name: [] for name, _ in pages}
    try:
        for _ in range(runs):
            for name, path in pages:
                port = servers[name].server_address[1]
                seen[name].append(audit(cli, f"http://127.0.0.1:{port}/{os.path.basename(path)}", work))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"Lighthouse, mobile profile, Debian's Chromium, {runs} runs each, medians")
    for name, results in seen.items():
        scores = {c: statistics.median(r[0][c] for r in results) for c in CATEGORIES}
        lcp = statistics.median(r[1] for r in results)
        failed = {}
        for r in results:
            failed.update(r[2])
        print(f"  {name}: " + ", ".join(f"{c} {scores[c]:.2f}" for c in CATEGORIES)
              + f"; largest contentful paint {lcp / 1000:.2f} s")
        for key, title in sorted(failed.items()):
            print(f"    failed: {key} ({title})")


if __name__ == "__main__":
    main()
