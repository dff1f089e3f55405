#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Runs a window test on a real X server of the given size, under the openbox window manager,
# at the given scale factor. With LATE_WINDOW_MANAGER=1, openbox starts only once the game's
# window is on the screen, as at the start of a session.
# usage: [LATE_WINDOW_MANAGER=1] desktop.sh WIDTHxHEIGHT SCALE TEST [ARGS...]
set -euo pipefail
size=$1
scale=$2
shift 2

if [ "${INSIDE_XVFB:-}" != 1 ]; then
    INSIDE_XVFB=1 exec "$(dirname "$0")/../with_xvfb.sh" "-screen 0 ${size}x24" "$0" "$size" "$scale" "$@"
fi

if [ "${LATE_WINDOW_MANAGER:-}" = 1 ]; then
    # The window manager comes once the game's window is mapped.
    (
        deadline=$((SECONDS + 20))
        until xdotool search --onlyvisible --name '^スライドゲーム$' >/dev/null 2>&1; do
            [ $SECONDS -lt $deadline ] || exit 1
            sleep 0.05
        done
        exec openbox >/dev/null 2>&1
    ) &
    wm=$!
    trap 'kill "$wm" 2>/dev/null || true' EXIT # the subshell became openbox
    QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$@"
    exit
fi

wm=
trap '[ -n "$wm" ] && kill "$wm" 2>/dev/null || true' EXIT
# The test starts once the window manager has announced itself; a busy machine may take a while.
# The window manager is the stage, not what is tested: one that ends before announcing itself
# (seen under load) is started once more.
for attempt in 1 2; do
    openbox >/dev/null 2>&1 &
    wm=$!
    deadline=$((SECONDS + 20))
    until timeout 10 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        [ $SECONDS -lt $deadline ] || { echo "desktop: openbox did not start within 20 s"; exit 1; }
        if ! kill -0 "$wm" 2>/dev/null; then
            [ "$attempt" = 1 ] || { echo "desktop: openbox ended at start, twice"; exit 1; }
            echo "# openbox ended before announcing itself; starting it again"
            continue 2
        fi
        sleep 0.05
    done
    break
done
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$@"
