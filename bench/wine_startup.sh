#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# Start-up of the Windows build under Wine, beside a bare Qt window built the same way: time from
# exec until the first window shows painted pixels, medians over alternating runs, on a fresh
# Xvfb and a Wine prefix made for the purpose (warmed up by one run of each first). The bare
# window has no JPEG reader in this Qt, so its labels stay empty.
# usage: bench/wine_startup.sh [RUNS]   (after scripts/windows.sh, which also builds the native tools)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-11}
windows=$root/build/windows
bench=$root/build/release/bench/startup_bench
[ -x "$bench" ] || cmake --build "$root/build/release" --target startup_bench
work=$(mktemp -d)
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
cmake --install "$windows" --prefix "$work/game" >/dev/null
cp "$windows/bare_window.exe" "$work/game/" # Qt puts Windows programs at the build's top
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot -i >/dev/null 2>&1
wineserver -w
exec xvfb-run -a -s "-screen 0 1024x768x24 -br" "$bench" "$runs" \
    "game=wine $work/game/slidegame.exe" \
    "bare=wine $work/game/bare_window.exe"
