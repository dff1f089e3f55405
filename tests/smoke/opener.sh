#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The button's page on an X11 desktop: where the session bus offers the desktop portal, the
# portal is asked (a fake one here) and its answer counts; else xdg-open runs, and how it ends
# counts. One request per press, with the page's address; a failure (the portal's response 2,
# xdg-open's status 3: no browser found) brings up the error box; success brings up none.
# usage: opener.sh GAME CHECKER
set -uo pipefail
[ -n "${TRACE:-}" ] && set -x
game=$1
check=$2

if [ "${3:-}" != "--inside-xvfb" ]; then
    for tool in xvfb-run xdotool dbus-daemon; do
        command -v "$tool" >/dev/null || { echo "opener: skipped, $tool is missing (scripts/setup.sh installs it)"; exit 77; }
    done
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$game" "$check" --inside-xvfb
fi

work=$(mktemp -d)
mkdir "$work/bin"
pid=
status=0
fail() { echo "FAIL $*"; status=1; }
# shellcheck source=../wait_for.sh
. "$(dirname "$0")/../wait_for.sh"
opener_done() { [ -s "$work/opened" ] && ! pgrep -f "$work/bin/xdg-open" >/dev/null; }
board() { "$check" --find-board | cut -d' ' -f3-; }
board_changed() { [ "$(board)" != "$before" ]; }

# The buses and portals started below, by process id (they are started in a subshell).
stop_portals() { [ -f "$work/portal.pids" ] && kill $(cat "$work/portal.pids") 2>/dev/null; rm -f "$work/portal.pids"; }
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; stop_portals; rm -rf "$work"' EXIT
# A session bus of the test's own with the fake portal on it; prints the bus address.
start_portal() {
    local address
    address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>>"$work/portal.pids")
    DBUS_SESSION_BUS_ADDRESS=$address /usr/bin/python3 "$(dirname "$0")/fake_portal.py" "$1" "$work/opened" >"$work/portal.out" 2>&1 &
    echo $! >> "$work/portal.pids"
    wait_for grep -q ready "$work/portal.out" || { fail "the fake portal did not start: $(cat "$work/portal.out")"; return 1; }
    echo "$address"
}

# name | the opener | its answer (portal response or xdg-open status) | visible windows afterwards
for entry in "xdg-open, no browser|xdg-open|3|2" "xdg-open, a browser|xdg-open|0|1" \
             "portal, failed|portal|2|2" "portal, opened|portal|0|1"; do
    IFS='|' read -r name via code windows <<<"$entry"
    rm -f "$work/opened" "$work/xdg-opened"
    if [ "$via" = portal ]; then
        # xdg-open is there too, and must not be used.
        printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/xdg-opened"\n' "$work" > "$work/bin/xdg-open"
        bus=$(start_portal "$code") || continue
    else
        printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened"\nexit %s\n' "$work" "$code" > "$work/bin/xdg-open"
        bus=unix:path=/nonexistent # no session bus, so no portal
    fi
    chmod +x "$work/bin/xdg-open"
    DBUS_SESSION_BUS_ADDRESS=$bus PATH="$work/bin:$PATH" "$game" &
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
    [ -e "$work/xdg-opened" ] && fail "$name: xdg-open ran although the portal was there"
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
    [ "$status" -eq 0 ] && echo "ok   $name: asked once; $count visible window(s)"
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
    stop_portals
done
exit $status
