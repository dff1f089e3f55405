#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The browser's own audit of the page beside the peer's fifteen-puzzle: Lighthouse, pinned from
# npm (in the user's cache, outside the tree), with Debian's Chromium, in its mobile profile
# (a phone's screen, a slow 4G network and a slower processor, simulated), each page served
# from 127.0.0.1. Prints each category's score, the largest contentful paint and the audits
# that did not pass. Figures, not a test.
# usage: bench/lighthouse.sh [RUNS]   (after: bash scripts/web.sh and bench/web_first_paint.sh, which builds the peer)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
version=12.2.3
site=$PWD/build/web/site
[ -f "$site/sw.js" ] || { echo "build the page first: bash scripts/web.sh" >&2; exit 1; }
peer_site=$(ls -d "${SLIDEGAME_CACHE:-$HOME/.cache/slidegame}"/peer/site-* 2>/dev/null | tail -1)
[ -f "$peer_site/fifteen.html" ] || { echo "build the peer first: bench/web_first_paint.sh" >&2; exit 1; }

home=${SLIDEGAME_CACHE:-$HOME/.cache/slidegame}/lighthouse-$version
if [ ! -f "$home/node_modules/lighthouse/package.json" ]; then
    mkdir -p "$home"
    echo '{ "private": true }' >"$home/package.json"
    if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
        export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
    fi
    npm install --prefix "$home" --no-save --ignore-scripts --no-audit --no-fund "lighthouse@$version" >&2
fi
exec /usr/bin/python3 bench/lighthouse.py "$home/node_modules/lighthouse/cli/index.js" "$runs" \
    "ours=$site/index.html" "peer=$peer_site/fifteen.html"
