#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The board painted whole in Firefox ESR and WebKitGTK (MiniBrowser under an X server of its own),
# ours beside the peer's, on loopback: bench/web_first_paint_engines.py in each engine.
# usage: bench/web_first_paint_engines.sh [RUNS] [firefox|webkit]…   (after bench/web_first_paint.sh, which builds the peer)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-20}
shift || true
engines=("${@:-firefox webkit}")
site=$PWD/build/web/site
peer_site=$(ls -d "${SLIDEGAME_CACHE:-$HOME/.cache/slidegame}"/peer/site-* 2>/dev/null | tail -1)
[ -f "$peer_site/fifteen.html" ] || { echo "build the peer first: bench/web_first_paint.sh" >&2; exit 1; }
export PUPPETEER=${PUPPETEER:-$HOME/.cache/slidegame/puppeteer-core-24.43.1/node_modules/puppeteer-core}
for engine in ${engines[*]}; do
    if [ "$engine" = webkit ]; then
        bash tests/with_xvfb.sh "-screen 0 1280x1024x24" /usr/bin/python3 bench/web_first_paint_engines.py webkit "$runs" "$site/index.html" "$peer_site/fifteen.html"
    else
        /usr/bin/python3 bench/web_first_paint_engines.py "$engine" "$runs" "$site/index.html" "$peer_site/fifteen.html"
    fi
done
