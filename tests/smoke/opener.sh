#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The button's page on an X11 desktop whose opener is xdg-open: a press runs the opener once
# with the page's address; when it ends with a failure (status 3: no browser found), the error
# box comes up, naming nothing but what the player needs; when it succeeds, no box does.
# usage: opener.sh GAME CHECKER
set -uo pipefail
[ -n "${TRACE:-}" ] && set -x
game=$1
check=$2

if [ "${3:-}" != "--inside-xvfb" ]; then
    for tool in xvfb-run xdotool; do
        command -v "$tool" >/dev/null || { echo "opener: skipped, $tool is missing (scripts/setup.sh installs it)"; exit 77; }
    done
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$game" "$check" --inside-xvfb
fi

work=$(mktemp -d)
mkdir "$work/bin"
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL $*"; status=1; }
# shellcheck source=../wait_for.sh
. "$(dirname "$0")/../wait_for.sh"
opener_done() { [ -s "$work/opened" ] && ! pgrep -f "$work/bin/xdg-open" >/dev/null; }
board() { "$check" --find-board | cut -d' ' -f3-; }
board_changed() { [ "$(board)" != "$before" ]; }

# name | the opener's exit status | visible windows afterwards
for entry in "no browser|3|2" "a browser|0|1"; do
    IFS='|' read -r name code windows <<<"$entry"
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened"\nexit %s\n' "$work" "$code" > "$work/bin/xdg-open"
    chmod +x "$work/bin/xdg-open"
    rm -f "$work/opened"
    PATH="$work/bin:$PATH" "$game" &
    pid=$!
    if ! geometry=$("$check" --geometry); then
        fail "$name: the game's window did not appear"
        continue
    fi
    read -r left top _ _ menu <<<"$geometry"
    xdotool mousemove $((left + 203)) $((top + menu + 423)) click 1
    wait_for opener_done || fail "$name: the opener did not run"
    [ "$(grep -c '' "$work/opened")" = 1 ] && grep -qx 'http://[^/]*/town/' "$work/opened" \
        || fail "$name: the opener was given '$(cat "$work/opened")'"
    if [ "$windows" = 1 ]; then
        # Two moves seen on screen (down into the empty slot 16, and back up): the game has
        # handled its events since the opener ended.
        before=$(board)
        for y in 253 353; do
            xdotool mousemove $((left + 354)) $((top + menu + y)) click 1
            wait_for board_changed || fail "$name: a tile did not move"
            before=$(board)
        done
    fi
    count=$("$check" --windows "$windows") || fail "$name: $count visible windows, expected $windows"
    [ "$status" -eq 0 ] && echo "ok   $name: the opener ran once; $count visible window(s)"
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
done
exit $status
