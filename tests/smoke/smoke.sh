#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Starts the built game under its own Xvfb, checks its one visible window and the tiles on screen,
# then closes the window as a window manager would and expects the program to end.
# usage: smoke.sh GAME CHECKER
set -euo pipefail
game=$1
check=$2

if [ "${3:-}" != "--inside-xvfb" ]; then
    exec "$(dirname "$0")/../with_xvfb.sh" "-screen 0 1024x768x24" "$0" "$game" "$check" --inside-xvfb
fi

"$game" &
pid=$!
rc=0
"$check" || rc=$?
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "smoke: the game did not end when its window was closed"
    kill "$pid"
    rc=1
fi
game_rc=0
wait "$pid" || game_rc=$?
if [ "$game_rc" -ne 0 ]; then
    echo "smoke: the game ended with status $game_rc"
    rc=1
fi
exit "$rc"
