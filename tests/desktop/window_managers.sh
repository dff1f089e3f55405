#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The real program under several window managers, as a player meets it: the frame lands centred
# on the work area (or at its top-left corner where it does not fit), with its title bar inside;
# a move right after it appears stays, and so does a move asked of the window manager, early or
# late; maximise, full-screen and a resize from outside leave its size and place as they were; a
# window manager that starts after the game (its taskbar taking part of the screen) has the window
# centred on the work area it leaves. Each case prints what it compared.
# The window managers: openbox, fluxbox, icewm, metacity, mutter, kwin (KWin on X11) and xfwm4 on
# Xvfb; gnome-wayland (mutter) and plasma-wayland (kwin_wayland) as headless Wayland sessions of
# their own, the game on their Xwayland.
# Each case runs walled off from every other test (isolated.sh), and fails at once if a second
# window manager takes its display.
# usage: [WINDOW_MANAGERS="fluxbox icewm"] [FRAME_LOG_DIR=DIR] [GAME_THROTTLE=30,10] window_managers.sh GAME CHECKER
set -uo pipefail
game=$1
check=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ "${3:-}" != "--inside" ]; then
    status=0
    # window manager | screen | what to try
    entries=()
    for wm in openbox fluxbox icewm metacity mutter kwin xfwm4 gnome-wayland plasma-wayland; do
        entries+=("$wm|1024x768|all" "$wm|640x480|placement")
    done
    for entry in "${entries[@]}" "icewm|1024x768|late"; do
        IFS='|' read -r wm screen what <<<"$entry"
        [[ " ${WINDOW_MANAGERS:-$wm} " == *" $wm "* ]] || continue # WINDOW_MANAGERS="fluxbox icewm" tries only those
        case $wm in
            gnome-wayland|plasma-wayland)
                # A Wayland session of the desktop's own compositor, headless, with its Xwayland,
                # on which the game takes X11 as it does there; the compositor runs this script
                # inside its session and tells neither its output nor its status: both come in files.
                runtime=$(mktemp -d)
                chmod 700 "$runtime"
                echo 1 >"$runtime/status"
                # Walled off as an X server of the suite's own is (isolated.sh): its Xwayland too.
                if [ "$wm" = gnome-wayland ]; then
                    WM_STATUS_FILE=$runtime/status "$here/../isolated.sh" timeout 300 dbus-run-session -- \
                        mutter --wayland --headless --virtual-monitor "$screen" -- \
                        "$0" "$game" "$check" --inside "$wm" "$what" 2>"$runtime/compositor.log"
                else
                    # kwin_wayland carries a file capability that a container refuses to grant: the
                    # wrapper finds a plain copy of it first on the PATH.
                    mkdir "$runtime/bin" && cp "$(command -v kwin_wayland)" "$runtime/bin/"
                    PATH=$runtime/bin:$PATH WM_STATUS_FILE=$runtime/status "$here/../isolated.sh" timeout 300 dbus-run-session -- \
                        kwin_wayland_wrapper --virtual --xwayland --width "${screen%x*}" --height "${screen#*x}" \
                        --exit-with-session="$0 $game $check --inside $wm $what" 2>"$runtime/compositor.log"
                fi
                cat "$runtime/output" 2>/dev/null
                [ "$(cat "$runtime/status")" = 0 ] || { status=1; echo "# $wm's log: $(tail -3 "$runtime/compositor.log")"; }
                rm -rf "$runtime"
                ;;
            *) "$here/../with_xvfb.sh" "-screen 0 ${screen}x24" "$0" "$game" "$check" --inside "$wm" "$what" || status=1 ;;
        esac
    done
    exit $status
fi
wm=$4
what=$5
[ -z "${WM_STATUS_FILE:-}" ] || exec >"$(dirname "$WM_STATUS_FILE")/output" 2>&1
# shellcheck source=../wait_for.sh
. "$here/../wait_for.sh"
status=0
fail() { echo "FAIL $wm: $*"; status=1; }
pids=()
watcher=()

wm_log=$(mktemp)
spy=$(mktemp -u)
# The watcher first, so that the window manager's own end is not taken for a change of hands.
trap 'stop_processes "${watcher[@]}"; stop_processes "${pids[@]}"; rm -f "$wm_log" "$wm_log.game" "$spy"; [ -z "${WM_STATUS_FILE:-}" ] || echo "$status" >"$WM_STATUS_FILE"' EXIT
# The watcher's word that the display changed hands ends the test at once.
trap 'status=1; exit 1' USR1
start_wm() {
    case $wm in
        metacity) metacity --replace >>"$wm_log" 2>&1 & ;;
        mutter) dbus-run-session -- mutter --x11 --replace >>"$wm_log" 2>&1 & ;;
        kwin) dbus-run-session -- kwin_x11 --replace >>"$wm_log" 2>&1 & ;;
        xfwm4) dbus-run-session -- xfwm4 --replace >>"$wm_log" 2>&1 & ;;
        # The session's own compositor, which runs this script: there from the start.
        gnome-wayland|plasma-wayland) sleep infinity & ;;
        *) "$wm" >>"$wm_log" 2>&1 & ;;
    esac
    wm_pid=$!
    pids+=($wm_pid)
}
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wm_up_or_gone() { wm_ready || ! kill -0 "$wm_pid" 2>/dev/null; }
# The window manager is the stage, not what is tested: one that ends before announcing itself
# is started once more (seen once in twenty runs under load, with fluxbox).
start_wm_and_wait() {
    start_wm
    wait_for wm_up_or_gone
    if ! wm_ready && ! kill -0 "$wm_pid" 2>/dev/null; then
        echo "# $wm ended before announcing itself ($(tail -1 "$wm_log")); starting it again"
        start_wm
        wait_for wm_up_or_gone
    fi
    wm_ready || { fail "did not announce itself: $(kill -0 "$wm_pid" 2>/dev/null && echo running || echo ended); $(tail -2 "$wm_log")"; exit 1; }
    local check_window
    check_window=$(xprop -root _NET_SUPPORTING_WM_CHECK | sed -n 's/.*window id # //p')
    echo "# $wm announced itself as $(xprop -id "$check_window" _NET_WM_NAME | sed -n 's/.*= //p')"
    watch_window_manager "$check_window"
}
# The window manager this test started stays the display's only one through every case: another
# that takes the display over (with --replace, or ours started again after a crash) announces
# a check window of its own, and one that ends takes its announcement away; either fails the
# test at once, with a line that says so. The root's announcement is watched, not polled.
watch_window_manager() { # check window
    mkfifo "$spy"
    command xprop -spy -root _NET_SUPPORTING_WM_CHECK >"$spy" 2>&1 &
    watcher+=($!)
    (
        while read -r line; do
            now=$(sed -n 's/.*window id # //p' <<<"$line")
            [ "$now" = "$1" ] && continue
            if [ -n "$now" ]; then
                echo "FAIL $wm: a second window manager took the display: $now ($(command xprop -id "$now" _NET_WM_NAME 2>&1 | sed -n 's/.*= //p')) in place of $1"
            else
                echo "FAIL $wm: the window manager left the display ($line; $(kill -0 "$wm_pid" 2>/dev/null && echo running || echo ended): $(tail -1 "$wm_log"))"
            fi
            kill -USR1 $$
            exit
        done <"$spy"
    ) &
    watcher+=($!)
}
# A late window manager comes once the game's window is on the screen.
[ "$what" = late ] || start_wm_and_wait

# FRAME_LOG_DIR: the game's standard error goes there, one file per window manager and screen
# (a recording build writes its frame reports there).
# Each step is marked there as the test takes it.
# Without it, the game's standard error is kept for the test's own failures to quote.
game_log=$wm_log.game
[ -n "${FRAME_LOG_DIR:-}" ] && game_log="$FRAME_LOG_DIR/$wm-$what.log"
: >"$game_log"
mark() { [ -z "${FRAME_LOG_DIR:-}" ] || echo "# $*" >>"$game_log"; }
"$game" >/dev/null 2>>"$game_log" &
game_pid=$!
pids+=($game_pid)
# GAME_THROTTLE=STOPPED,RUNNING (milliseconds): the game is stopped that long out of every
# STOPPED + RUNNING, as a machine under heavy load leaves it (to record what it then hears).
if [ -n "${GAME_THROTTLE:-}" ]; then
    IFS=, read -r stopped running <<<"$GAME_THROTTLE"
    (
        while kill -STOP "$game_pid" 2>/dev/null; do
            sleep "$(printf '0.%03d' "$stopped")"
            kill -CONT "$game_pid" 2>/dev/null || break
            sleep "$(printf '0.%03d' "$running")"
        done
    ) &
    pids+=($!)
fi
window() { win=$(xdotool search --onlyvisible --name '^スライドゲーム$' 2>/dev/null | head -1); [ -n "$win" ]; }
window_or_no_game() { window || ! kill -0 "$game_pid" 2>/dev/null; }
# What the window system and the game were doing when the window did not appear: its windows of
# that name and their map state, and where the game's threads stood.
not_shown() {
    local id ids
    ids=$(xdotool search --name '^スライドゲーム$' 2>/dev/null)
    for id in $ids; do echo -n "window $id $(xwininfo -id "$id" 2>/dev/null | sed -n 's/.*Map State: //p'); "; done
    [ -n "$ids" ] || echo -n "no window of that name; "
    echo -n "the game in $(cat "/proc/$game_pid/wchan" 2>/dev/null)"
    if command -v gdb >/dev/null; then
        echo; timeout 20 gdb -batch -p "$game_pid" -ex "thread apply all bt 8" 2>/dev/null | grep -E '^(Thread|#)' | head -40
    fi
}
if ! wait_for window_or_no_game || ! window; then
    if kill -0 "$game_pid" 2>/dev/null; then how="still running"; else wait "$game_pid"; how="ended with status $?"; fi
    fail "the game's window did not appear (the game $how; it said: $(tail -3 "$game_log" | tr '\n' ' '))"
    [ "$how" != "still running" ] || not_shown
    exit 1
fi
# SECOND_WINDOW_MANAGER="COMMAND": that window manager takes the display over now, which this
# test must fail on at once (second_window_manager.sh checks that it does).
[ -z "${SECOND_WINDOW_MANAGER:-}" ] || { $SECOND_WINDOW_MANAGER >/dev/null 2>&1 & pids+=($!); }

# The client's place and size; the frame's extents (left, right, top, bottom); the work area.
client() { xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4}/Absolute upper-left Y/{y=$4}/Width:/{w=$2}/Height:/{h=$2}END{print x, y, w, h}'; }
extents() { xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','; }
# Where a window manager publishes none (KWin without a panel), the work area is the screen.
workarea() {
    local area
    area=$(xprop -root _NET_WORKAREA | sed -n 's/.*= *//p' | tr -d ',' | cut -d' ' -f1-4)
    [ -n "$area" ] || area="0 0 $(xwininfo -root | awk '/Width:/{w=$2}/Height:/{h=$2}END{print w, h}')"
    echo "$area"
}
state() { xprop -id "$win" _NET_WM_STATE; }
if [ "$what" = late ]; then
    mark "the window manager starts"
    start_wm_and_wait
    # Its taskbar takes its part of the screen once it is up: the work area is then smaller.
    read -r screen_w screen_h <<<"$(xwininfo -root | awk '/Width:/{w=$2}/Height:/{h=$2}END{print w, h}')"
    taskbar_up() { read -r _ _ aw ah <<<"$(workarea)"; [ -n "${ah:-}" ] && [ $((aw * ah)) -lt $((screen_w * screen_h)) ]; }
    wait_for taskbar_up || { fail "the late $wm left no smaller work area: $(workarea)"; exit 1; }
fi

# Where the frame should be: centred on the work area, or at its corner where it does not fit.
expected_client() {
    read -r l r t b <<<"$(extents)"
    read -r ax ay aw ah <<<"$(workarea)"
    read -r _ _ w h <<<"$(client)"
    local fw=$((w + l + r)) fh=$((h + t + b)) fx fy
    if [ "$fw" -gt "$aw" ] || [ "$fh" -gt "$ah" ]; then fx=$ax; fy=$ay
    else fx=$((ax + (aw - fw) / 2)); fy=$((ay + (ah - fh) / 2)); fi
    echo "$((fx + l)) $((fy + t)) 404 459"
}
placed() { [ -n "$(extents)" ] && [ "$(client)" = "$(expected_client)" ]; }
# The title bar: below the frame's top border, as thick as its side borders.
title_bar_top() { read -r _ cy _ _ <<<"$(client)"; read -r l _ t _ <<<"$(extents)"; echo $((cy - t + l)); }
if wait_for placed; then
    read -r _ ay _ _ <<<"$(workarea)"
    if [ "$(title_bar_top)" -ge "$ay" ]; then
        echo "ok   $wm: placed at $(client) by the frame $(extents), work area $(workarea)"
    else
        fail "the title bar starts at $(title_bar_top), above the work area's top $ay"
    fi
elif [ "$wm" = icewm ] && [ "$what" = placement ] && [ "$(title_bar_top)" -ge 0 ]; then
    # icewm keeps a frame taller than the work area with its bottom on the screen: the window
    # is not at the corner asked for, but its title bar is on the screen.
    echo "ok   $wm: placed by icewm at $(client) (frame $(extents), work area $(workarea)); its title bar from $(title_bar_top) down"
else
    fail "placed at $(client), expected $(expected_client) (frame $(extents), work area $(workarea))"
fi
[ "$what" = placement ] || [ "$what" = late ] && exit $status

# The game has handled its events up to now: a click on the tile beside the empty slot moves
# it (down from slot 12 into 16, and back the next time), seen in the window's pixels.
empty_at() { # slot corner: the window colour shows there (read from the window itself)
    read -r _ _ _ h <<<"$(client)"
    [ "$("$check" --pixel $(($1 + 10)) $((h - 441 + $2 + 60)) "$win")" = E3E5EA ]
}
# Which of the two slots is empty is read from the board each time, not remembered: a move the
# game made but the test did not see in time would otherwise have every later click land on the
# empty slot.
sync_with_game() {
    local from to
    if empty_at 304 303; then from=(304 203) to=(304 303)
    elif empty_at 304 203; then from=(304 303) to=(304 203)
    else
        echo "# neither slot 12 nor slot 16 shows the empty slot"
        return 1
    fi
    read -r x y _ h <<<"$(client)"
    xdotool mousemove $((x + from[0] + 50)) $((y + h - 441 + from[1] + 50)) click 1
    moved() { empty_at "${from[@]}" && ! empty_at "${to[@]}"; }
    wait_for moved
}

# A move right after it appears, as a title-bar drag would make: it stays.
# Low enough that the tallest title bar of them all (KWin's Breeze, 41 pixels) stays on the
# screen: a title bar pushed above the work area would be brought back, by the game's own rule.
mark "moved to 30,60"
xdotool windowmove "$win" 30 60
at_30_60() { read -r x y _ _ <<<"$(client)"; [ "$x $y" = "30 60" ]; }
wait_for at_30_60 || fail "the window manager did not move it: $(client)"
sync_with_game || fail "the board did not answer a click after the move"
if at_30_60; then echo "ok   $wm: a move stays: $(client)"; else fail "a move did not stay: $(client)"; fi

# A move asked of the window manager (as scripts, pagers and tiling helpers ask: wmctrl -e): it
# stays where the window manager put it, at the game's own size, even where the window manager
# also changed the size (fluxbox makes the client taller on such a move).
near() { [ $(($1 - $2)) -ge -1 ] && [ $(($1 - $2)) -le 1 ]; } # within fluxbox's one-pixel border
at_requested() { # x, y: the frame's corner there (north-west gravity) or the client's (static)
    read -r cx cy w h <<<"$(client)"
    read -r l _ t _ <<<"$(extents)"
    [ "$w $h" = "404 459" ] && { { near "$cx" $(($1 + l)) && near "$cy" $(($2 + t)); } || { near "$cx" "$1" && near "$cy" "$2"; }; }
}
request_move() { # when, x, y
    mark "$1 move by request to $2,$3"
    wmctrl -i -r "$win" -e "0,$2,$3,-1,-1"
    if wait_for at_requested "$2" "$3" && sync_with_game && at_requested "$2" "$3"; then
        echo "ok   $wm: $1 move by request to $2,$3 stays: $(client)"
    else
        fail "$1 move by request to $2,$3: the window is at $(client) (frame $(extents))"
    fi
}
# Back at home (within a pixel: fluxbox reports its one-pixel border to Qt one way or the other
# from one configuration to the next, so a window put back lands at 30,60 or 29,59), at the
# game's own size, in no maximised or full-screen state.
home_x=30 home_y=60
as_before() {
    read -r x y w h <<<"$(client)"
    [ "$w $h" = "404 459" ] && near "$x" "$home_x" && near "$y" "$home_y" && ! state | grep -q 'MAXIMIZED\|FULLSCREEN'
}
# A request from outside, then back as it was, still so once the game has answered a click made
# after that.
undone() { # name, command
    mark "$1"
    $2
    if ! wait_for as_before; then
        fail "$1: not back as it was within 20 s: at $(client), $(state)"
    elif ! sync_with_game; then
        fail "$1: the board did not answer a click; the window is at $(client), $(state)"
    elif ! wait_for as_before; then
        fail "$1: moved again after the click: at $(client), $(state)"
    else
        echo "ok   $wm: $1: $(client)"
    fi
}
maximise="wmctrl -i -r $win -b add,maximized_vert,maximized_horz"
full_screen="wmctrl -i -r $win -b add,fullscreen"

request_move "an early" 60 70
# Maximised right after a move asked of the window manager: it comes back where that move put
# it (fluxbox stretches the window on such a move, and on its way into the maximised state).
read -r home_x home_y _ _ <<<"$(client)"
undone "maximise right after a move by request" "$maximise"
mark "moved to 30,60"
xdotool windowmove "$win" 30 60
home_x=30 home_y=60
wait_for at_30_60 || fail "the window manager did not move it back: $(client)"

# Maximise, full-screen and a resize from outside: the size and the place stay (or come back).
undone "maximise" "$maximise"
undone "full-screen" "$full_screen"
undone "resize from outside" "xdotool windowsize $win 600 300"
# Asked again, and once more: undone like the first.
undone "a second full-screen" "$full_screen"
undone "a third full-screen" "$full_screen"
undone "a second maximise" "$maximise"

# A move asked at once after an undone full screen is the window's new place, as a drag the
# player starts right after is.
mark "full-screen before a move"
$full_screen
wait_for as_before || fail "full-screen before a move: not back as it was: at $(client), $(state)"
request_move "right after an undone full-screen, a" 100 110

# Moved above the screen: the title bar comes back into the work area.
mark "moved above the screen to 100,-300"
xdotool windowmove "$win" 100 -300
reachable() { read -r _ ay _ _ <<<"$(workarea)"; [ "$(title_bar_top)" -ge "$ay" ] && [ "$(title_bar_top)" -lt $((ay + 100)) ]; }
if wait_for reachable && sync_with_game && reachable; then
    echo "ok   $wm: moved above the screen, the title bar came back: $(client) (frame $(extents))"
else
    fail "moved above the screen: the title bar starts at $(title_bar_top): $(client) (frame $(extents))"
fi

request_move "a late" 80 90
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
exit $status
