#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The game on Wayland: weston nested in Xvfb (its X11 back-end), the game a client of it.
# - With an X server offered as well, the game takes X11; an explicit QT_QPA_PLATFORM wins.
# - With Wayland alone it runs natively and its board shows in weston's output.
# - The title bar's maximise button, then a move, then restore: the game keeps running, the
#   board keeps its size and place in the window, and the window takes its own size back.
# usage: wayland.sh GAME SMOKE_CHECK
set -uo pipefail
game=$1
check=$2

if [ "${INSIDE_XVFB:-}" != 1 ]; then
    INSIDE_XVFB=1 exec "$(dirname "$0")/../with_xvfb.sh" "-screen 0 1100x850x24" "$0" "$@"
fi

# shellcheck source=../wait_for.sh
. "$(dirname "$0")/../wait_for.sh"
status=0
step_failed=0
fail() { echo "FAIL $*"; status=1; step_failed=1; }
# "ok" for a step only when nothing in it failed; each step starts afresh.
ok() { [ "$step_failed" = 0 ] && echo "ok   $*"; step_failed=0; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
socket=slidegame-test
pids=()
cleanup() { stop_processes "${pids[@]}"; rm -rf "$runtime"; }
trap cleanup EXIT

# A fresh compositor for each case, so no window of an earlier one is still fading out.
weston_pid=
start_weston() {
    [ -n "$weston_pid" ] && stop_processes "$weston_pid"
    rm -f "$runtime/$socket" "$runtime/$socket.lock"
    weston -B x11-backend.so --use-pixman --socket=$socket --width=1024 --height=768 >>"$runtime/weston.log" 2>&1 &
    weston_pid=$!
    pids+=($weston_pid)
    for _ in $(seq 100); do [ -S "$runtime/$socket" ] && break; sleep 0.05; done
    panel_drawn() { [ "$("$check" --pixel 600 10)" != 000000 ]; } # the shell's panel, where the pointer rests
    wait_for panel_drawn || fail "weston drew no panel"
}

# weston follows the X pointer from its first motion on; a motion to the corner first makes the
# rest land where they are aimed.
point() {
    xdotool mousemove 1 1; sleep 0.2; xdotool mousemove 0 0; sleep 0.2
    xdotool mousemove "$1" "$2"; sleep 0.3
}
# The pointer rests on the shell's panel, where no window is, so it never hides a tile.
# What a click changes, the caller waits for.
click() { point "$1" "$2"; xdotool click 1; point 600 10; }
board() { "$check" --find-board; }
window_colour_at() { # x y: is that pixel of the screen the style's window colour?
    [ "$("$check" --pixel "$1" "$2")" = E3E5EA ]
}

# An X server and Wayland both offered: X11.
start_weston
WAYLAND_DISPLAY=$socket "$game" >/dev/null 2>&1 &
pid=$!
"$check" --x11-window || fail "the game did not take X11"
ok "with X11 and Wayland offered, the game takes X11"
stop_processes $pid

# The user's choice wins.
start_weston
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland "$game" >/dev/null 2>&1 &
pid=$!
board >/dev/null && ! xwininfo -root -tree | grep -q 'スライドゲーム' \
    || fail "QT_QPA_PLATFORM=wayland did not keep the game on Wayland"
ok "QT_QPA_PLATFORM=wayland keeps it on Wayland"
stop_processes $pid

# A dead X server offered beside a working Wayland one: Wayland, saying so in one line at most.
start_weston
DISPLAY=:199 WAYLAND_DISPLAY=$socket "$game" >/dev/null 2>"$runtime/err" &
pid=$!
board >/dev/null || fail "with a dead X server beside Wayland the game did not start on Wayland"
lines=$(grep -vc 'Japanese glyphs' "$runtime/err") # a machine without a Japanese font says so too
[ "$lines" -le 1 ] || fail "on the way to Wayland it printed $lines lines: $(cat "$runtime/err")"
ok "a dead X server beside Wayland: on Wayland, $lines line(s) $(cat "$runtime/err")"
stop_processes $pid

# Wayland alone: natively.
start_weston
env -u DISPLAY WAYLAND_DISPLAY=$socket "$game" >"$runtime/game.log" 2>&1 &
pid=$!
pids+=($pid)
point 600 10
read -r left top slots < <(board) || { fail "no board in weston's output"; exit 1; }
[ "${slots##* }" = 0 ] || fail "the opening board has its blank elsewhere: $slots"
ok "natively on Wayland, board at $left,$top: $slots"

# The maximise button sits 361 pixels right of and 38 above the board's first slot in Qt's
# own title bar. The window is not enlarged: the maximised state is undone, the board stays
# where it was and no grey field opens beside it.
click $((left + 361)) $((top - 38))
kill -0 $pid 2>/dev/null || fail "maximising ended the game: $(cat "$runtime/game.log")"
board_back() { read -r mleft mtop mslots < <(board) && [ "$mslots" = "$slots" ] \
               && ! window_colour_at $((mleft + 450)) $((mtop + 50)); }
wait_for board_back || fail "after maximising: board ${mleft:-?},${mtop:-?} '${mslots:-}', the window $(window_colour_at $((${mleft:-0} + 450)) $((${mtop:-0} + 50)) && echo 'fills the screen' || echo 'at its own size')"
ok "maximise undone: board at $mleft,$mtop, the window at its own size"

# A move afterwards: the game still draws and commits frames.
click $((mleft + 350)) $((mtop + 250))
moved_down() { read -r _ _ moved < <(board) && [ "$moved" != "$mslots" ] && [ "$(cut -d' ' -f12 <<<"$moved")" = 0 ]; }
wait_for moved_down || fail "the tile in slot 12 did not move: ${moved:-}"
kill -0 $pid 2>/dev/null || fail "a move ended the game: $(cat "$runtime/game.log")"
# By now the game has handled the maximise too: still its own size, where it was.
read -r aleft atop _ < <(board)
[ "$aleft,$atop" = "$mleft,$mtop" ] && ! window_colour_at $((aleft + 450)) $((atop + 50)) \
    || fail "after the move the board is at $aleft,$atop, and the window $(window_colour_at $((aleft + 450)) $((atop + 50)) && echo 'fills the screen')"
ok "a move after the maximise: $moved"
kill -0 $pid 2>/dev/null || fail "the game ended: $(cat "$runtime/game.log")"
exit $status
