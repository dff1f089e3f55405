#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The browser page beside the best-known peer's fifteen-puzzle: download sizes (gzip -9) and the
# time from navigation to the board painted whole (every tile with its picture) in headless Chromium, both served from
# 127.0.0.1 with the browser's cache and service workers off; then ours again as a second
# visit, served by its service worker. The peer is built once from Debian's source package
# (apt-get source sgt-puzzles, emcmake, Release) under ~/.cache/slidegame/peer; nothing of it is
# kept in the tree.
# The second visit is at the folder's address and at index.html, with the browser's cache off: the
# kept copy at work. SLIDEGAME_BENCH_NETWORK=150,1600 runs it all on a slow network (latency in
# ms, kbit/s); SLIDEGAME_BENCH_SCREEN=360x640@3 on a phone's screen; SLIDEGAME_BENCH_CPU=4 with
# the processor slowed four times.
# usage: bench/web_first_paint.sh [RUNS]   (after: bash scripts/web.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/debian-sources.sh
runs=${1:-40}  # a run lands anywhere within a frame (16.7 ms): medians need many
site=$PWD/build/web/site
[ -f "$site/sw.js" ] || { echo "build the page first: bash scripts/web.sh" >&2; exit 1; }
# A file of code by its first name's stem and extension: the build names it by its contents.
named() { find "$site" -maxdepth 1 -regextype posix-extended -regex ".*/$1\.[0-9a-f]{10}\.$2"; }
export NODE_PATH=/usr/share/nodejs

peer_root=${SLIDEGAME_CACHE:-$HOME/.cache/slidegame}/peer
peer_version=$(apt-cache policy sgt-puzzles | sed -n 's/^ *Candidate: //p')
peer_site=$peer_root/site-${peer_version#*:}
if [ ! -f "$peer_site/fifteen.html" ]; then
    source_lists sgt-puzzles
    rm -rf "$peer_root/src" && mkdir -p "$peer_root/src"
    (cd "$peer_root/src" && apt-get source -q "sgt-puzzles=$peer_version" >&2)
    src=$(find "$peer_root/src" -mindepth 1 -maxdepth 1 -type d | head -1)
    emcmake cmake -S "$src" -B "$src/build-web" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$src/build-web" --target fifteen -j "$(nproc)" >/dev/null
    mkdir -p "$peer_site"
    cp "$src/build-web/fifteen.js" "$src/build-web/fifteen.wasm" "$peer_site/"
    (cd "$peer_site" && perl "$src/html/jspage.pl" --jspath=./ /dev/null "$src/html/fifteen.html")
    rm -rf "$peer_root/src"
fi

gz() { local total=0 f; for f in "$@"; do total=$((total + $(gzip -9c "$f" | wc -c))); done; echo "$total"; }
echo "download, gzip -9 (bytes)"
echo "  ours: .wasm + its loader $(gz "$(named slidegame wasm)" "$(named slidegame js)"); all a first visit downloads, at any ratio, $(gz "$site"/index.html "$(named slidegame css)" "$(named start js)" "$(named slidegame js)" "$(named slidegame wasm)" "$site"/slidegame.png "$site"/slidegame-256.png "$site"/manifest.json "$site"/sw.js "$site"/notices/index.html)"
echo "  peer: .wasm + .js $(gz "$peer_site"/fifteen.wasm "$peer_site"/fifteen.js); the whole page $(gz "$peer_site"/fifteen.html "$peer_site"/fifteen.wasm "$peer_site"/fifteen.js)"
exec /usr/bin/python3 bench/web_first_paint.py "$runs" "ours=$site/index.html" "peer=$peer_site/fifteen.html"
