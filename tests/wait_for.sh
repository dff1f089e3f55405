# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Sourced by the system tests: wait_for COMMAND... polls until the command succeeds, for 20 s at
# most (a busy machine may be slow), and fails then.
wait_for() {
    local deadline=$((SECONDS + 20))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# The X tools the tests call, each with a deadline: a server or window manager that stops
# answering fails the step that asked, within seconds, instead of holding up the whole test.
xdotool() { timeout 10 xdotool "$@"; }
xprop() { timeout 10 xprop "$@"; }
xwininfo() { timeout 10 xwininfo "$@"; }
wmctrl() { timeout 10 wmctrl "$@"; }

# Ends these child processes and reaps them: asked to end, and made to after 10 s.
stop_processes() {
    [ $# -gt 0 ] || return 0
    kill "$@" 2>/dev/null
    kill -CONT "$@" 2>/dev/null # a stopped process ends only once it runs again
    local pid state deadline=$((SECONDS + 10))
    for pid in "$@"; do
        # A child that has ended stays listed (state Z) until it is reaped.
        while state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1) && [ -n "$state" ] && [ "$state" != Z ]; do
            if [ $SECONDS -ge $deadline ]; then
                kill -KILL "$pid" 2>/dev/null
                break
            fi
            sleep 0.05
        done
    done
    wait "$@" 2>/dev/null
    return 0
}
