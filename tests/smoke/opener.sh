#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The button's page on an X11 desktop: where the session bus offers the desktop portal, the
# portal is asked (a fake one here) and its answer counts; else xdg-open runs, and how it ends
# counts. One request per press, with the page's address; a failure (the portal's response 2,
# xdg-open's status 3: no browser found) brings up the error box; success brings up none, and so
# does an xdg-open that ends unsuccessfully long after the press (the browser it ran, closed).
# usage: opener.sh GAME CHECKER
set -uo pipefail
[ -n "${TRACE:-}" ] && set -x
game=$1
check=$2

if [ "${3:-}" != "--inside-xvfb" ]; then
    exec "$(dirname "$0")/../with_xvfb.sh" "-screen 0 1024x768x24" "$0" "$game" "$check" --inside-xvfb
fi

work=$(mktemp -d)
mkdir "$work/bin"
pid=
status=0
case_failed=0
fail() { echo "FAIL $*"; status=1; case_failed=1; }
# "ok" for a case only when nothing in it failed; each case starts afresh.
ok() { [ "$case_failed" = 0 ] && echo "ok   $*"; case_failed=0; }
# shellcheck source=../wait_for.sh
. "$(dirname "$0")/../wait_for.sh"
opener_done() { [ -s "$work/opened" ] && ! pgrep -f "$work/bin/xdg-open" >/dev/null; }
board() { "$check" --find-board | cut -d' ' -f3-; }
board_changed() { [ "$(board)" != "$before" ]; }

# The buses and portals started below, by process id (they are started in a subshell).
stop_portals() {
    [ -f "$work/portal.pids" ] && kill -CONT $(cat "$work/portal.pids") 2>/dev/null && kill $(cat "$work/portal.pids") 2>/dev/null
    rm -f "$work/portal.pids"
}
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; stop_portals; stop_activated; rm -rf "$work"' EXIT
# A session bus of the test's own with the fake portal on it (running, or only activatable, which
# the bus starts when the game calls it); prints the bus address.
start_portal() {
    local code=$1 how=$2 address portal
    portal=("/usr/bin/python3" "$(cd "$(dirname "$0")" && pwd)/fake_portal.py" "$code" "$work/opened")
    case $how in other-handle|early) portal+=("--$how") ;; esac
    rm -rf "$work/portal.out" "$work/share"
    mkdir -p "$work/share/dbus-1/services"
    if [ "$how" = activatable ]; then
        printf '[D-BUS Service]\nName=org.freedesktop.portal.Desktop\nExec=%s\n' "${portal[*]}" \
            > "$work/share/dbus-1/services/org.freedesktop.portal.Desktop.service"
    fi
    address=$(XDG_DATA_DIRS=$work/share dbus-daemon --session --fork --print-address=1 --print-pid=3 3>>"$work/portal.pids")
    if [ "$how" != activatable ]; then
        DBUS_SESSION_BUS_ADDRESS=$address "${portal[@]}" >"$work/portal.out" 2>&1 &
        echo $! >> "$work/portal.pids"
        # (In a command substitution: the caller reports the failure.)
        wait_for grep -q ready "$work/portal.out" || { echo "the fake portal did not start: $(cat "$work/portal.out")" >&2; return 1; }
    fi
    echo "$address"
}
# A portal the bus started is ended with the bus's process group's help: by its command line.
stop_activated() { pkill -f "$work/opened" 2>/dev/null || true; }

# name | the opener | its answer (portal response or xdg-open status) | presses | visible windows afterwards
for entry in "xdg-open, no browser|xdg-open|3|1|2" "xdg-open, a browser|xdg-open|0|1|1" \
             "xdg-open failing after a second, four quick presses|xdg-open-slow|3|4|2" \
             "xdg-open ending unsuccessfully after ten seconds: the browser it ran|xdg-open-late|1|1|1" \
             "portal, failed|running|2|1|2" "portal, opened|running|0|1|1" "portal, cancelled|running|1|1|1" \
             "portal, failed, on a handle of its own|other-handle|2|1|2" \
             "portal, failed, answering before it returns the handle|early|2|1|2" \
             "xdg-open that cannot start|xdg-open-broken|0|1|2" \
             "portal, activatable, opened|activatable|0|1|1" "portal, activatable, failed|activatable|2|1|2"; do
    IFS='|' read -r name via code presses windows <<<"$entry"
    rm -f "$work/opened" "$work/xdg-opened"
    if [ "${via#xdg-open}" = "$via" ]; then
        # xdg-open is there too, and must not be used.
        printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/xdg-opened"\n' "$work" > "$work/bin/xdg-open"
        bus=$(start_portal "$code" "$via") || { fail "$name: no fake portal"; ok; stop_portals; continue; }
    else
        delay=0
        [ "$via" = xdg-open-slow ] && delay=1
        # Past the ten seconds after the press in which a failure is the opener's own.
        [ "$via" = xdg-open-late ] && delay=11
        printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened"\nsleep %s\nexit %s\n' "$work" "$delay" "$code" > "$work/bin/xdg-open"
        if [ "$via" = xdg-open-broken ]; then
            # An opener whose interpreter is gone fails to start; the game is told so at once.
            printf '#!/nonexistent/sh\n' > "$work/bin/xdg-open"
        fi
        bus=unix:path=/nonexistent # no session bus, so no portal
    fi
    chmod +x "$work/bin/xdg-open"
    DBUS_SESSION_BUS_ADDRESS=$bus PATH="$work/bin:$PATH" "$game" &
    pid=$!
    if ! geometry=$("$check" --geometry); then
        fail "$name: the game's window did not appear"
        ok
        stop_processes "$pid"; pid=; stop_portals; stop_activated
        continue
    fi
    read -r left top _ _ menu <<<"$geometry"
    xdotool mousemove $((left + 203)) $((top + menu + 423)) click --repeat "$presses" --delay 80 1
    if [ "$via" != xdg-open-broken ]; then
        opener_asked() { opener_done && [ "$(grep -c '' "$work/opened")" -ge "$presses" ]; }
        wait_for opener_asked || fail "$name: the opener did not run $presses time(s): '$(cat "$work/opened" 2>/dev/null)'"
        [ "$(grep -c '' "$work/opened")" = "$presses" ] && ! grep -qvx 'http://[^/]*/town/' "$work/opened" \
            || fail "$name: the opener was given '$(cat "$work/opened")'"
    fi
    [ -e "$work/xdg-opened" ] && fail "$name: xdg-open ran although the portal was there"
    if [ "$windows" = 1 ]; then
        # Two moves seen on screen (down into the empty slot 16, and back up): the game has
        # handled its events since the opener ended. A box where none belongs would take these
        # clicks: before each, it is named and closed, so that the case fails for it at once and
        # the next case starts on a clean screen.
        for y in 253 353; do
            seen=$("$check" --count-windows)
            if [ "$seen" != 1 ]; then
                fail "$name: an unexpected box came up ($seen visible windows); closed it"
                xdotool key Return
                "$check" --windows 1 >/dev/null || fail "$name: the unexpected box did not close"
            fi
            before=$(board)
            xdotool mousemove $((left + 354)) $((top + menu + y)) click 1
            wait_for board_changed || fail "$name: a tile did not move"
        done
    fi
    count=$("$check" --windows "$windows") || fail "$name: $count visible windows, expected $windows"
    ok "$name: asked $presses time(s); $count visible window(s)"
    stop_processes "$pid"
    pid=
    stop_portals
    stop_activated
done
# A session bus that has stopped answering: the press never holds up the board, and once the
# portal's call has had its time (ten seconds) the opener program is used instead.
name="a session bus that stopped answering"
rm -f "$work/opened" "$work/xdg-opened"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>>"$work/portal.pids")
DBUS_SESSION_BUS_ADDRESS=$bus PATH="$work/bin:$PATH" "$game" &
pid=$!
if geometry=$("$check" --geometry); then
    read -r left top _ _ menu <<<"$geometry"
    kill -STOP $(cat "$work/portal.pids")
    before=$(board)
    xdotool mousemove $((left + 203)) $((top + menu + 423)) click 1
    pressed=$SECONDS
    xdotool mousemove $((left + 354)) $((top + menu + 253)) click 1
    if wait_for board_changed; then
        waited=$((SECONDS - pressed))
        [ "$waited" -le 3 ] || fail "$name: the board moved only after $waited s"
    else
        fail "$name: the board did not move"
    fi
    wait_for opener_done || fail "$name: xdg-open was not used after the portal's call had its time"
    ok "$name: the board moved at once, then xdg-open was asked"
else
    fail "$name: the game's window did not appear"
fi
stop_processes "$pid"
pid=
stop_portals
exit $status
