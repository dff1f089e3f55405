#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The game in a browser: installs what is missing, builds the page with Debian's emscripten (the
# `web` preset), runs its tests (the rules under node, the page in Chromium, Firefox ESR and
# WebKitGTK), and says where the site folder and its archive are and how to try them.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh web
cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web

site=$PWD/build/web/site
archive=$(ls "$PWD"/build/web/slidegame-web-*.tar.gz)
# A file of code by its first name's stem and extension: the build names it by its contents.
named() { find "$site" -maxdepth 1 -regextype posix-extended -regex ".*/$1\.[0-9a-f]{10}\.$2"; }
sizes() {
    local total=0 size
    for file in "$@"; do
        size=$(gzip -9c "$file" | wc -c)
        total=$((total + size))
    done
    echo "$total"
}
cat <<TEXT

The site, to be served as it is by any static web server:
    $site
and the same as an archive:
    $archive
The game and its loader weigh $(sizes "$(named slidegame wasm)" "$(named slidegame js)") bytes gzip -9; all that a first
visit loads at any ratio (the tiles' pictures are drawn from the page itself; the manifest, its
icon, the service worker and what it keeps included),
$(sizes "$site"/index.html "$(named slidegame css)" "$(named start js)" "$(named slidegame js)" "$(named slidegame wasm)" "$site"/slidegame.png "$site"/slidegame-256.png "$site"/manifest.json "$site"/sw.js "$site"/notices/index.html) bytes.
To try it here:
    python3 -m http.server --bind 127.0.0.1 --directory "$site" 8000
then open http://127.0.0.1:8000/ in a browser. Or unpack the archive and open its index.html:
the game plays from the folder too.
TEXT
