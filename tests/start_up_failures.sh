#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Start-ups that cannot open a window end with status 1 and one line that says what failed and
# what to do: no abort, no core dump.
# usage: start_up_failures.sh GAME
set -uo pipefail
game=$1
ulimit -c 0
status=0

# name | environment changes | arguments | what the line names as tried (in the program's own
# words, not only in Qt's reason in brackets)
cases=(
    "no display|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM||no display found"
    "dead X display|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:199||cannot open a window on DISPLAY=:199 ("
    "dead -display argument|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:199|-display :198|cannot open a window on -display :198 ("
    "unknown -platform|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:199|-platform bogus|cannot open a window on -platform bogus ("
    "Wayland without a compositor|-u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/nonexistent QT_QPA_PLATFORM=wayland||cannot open a window on QT_QPA_PLATFORM=wayland ("
    "dead Wayland socket|-u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/nonexistent WAYLAND_DISPLAY=dead||cannot open a window on WAYLAND_DISPLAY=dead ("
    "dead X and Wayland displays|-u QT_QPA_PLATFORM DISPLAY=:199 XDG_RUNTIME_DIR=/nonexistent WAYLAND_DISPLAY=dead||cannot open a window on DISPLAY=:199, then WAYLAND_DISPLAY=dead ("
)

for entry in "${cases[@]}"; do
    IFS='|' read -r name environment arguments tried <<<"$entry"
    # shellcheck disable=SC2086 # both lists are meant to split into words
    output=$(env $environment "$game" $arguments 2>&1)
    rc=$?
    lines=$(printf '%s\n' "$output" | wc -l)
    problem=""
    [ "$rc" -eq 1 ] || problem="status $rc, expected 1"
    [ "$lines" -eq 1 ] || problem="$problem; $lines lines, expected 1"
    [[ "$output" == slidegame:* ]] || problem="$problem; the line does not start with the program's name"
    grep -q "xvfb-run" <<<"$output" || problem="$problem; no advice"
    grep -qF -- "$tried" <<<"$output" || problem="$problem; it does not say '$tried'"
    if [ -n "$problem" ]; then
        printf 'FAIL %s: %s\n%s\n' "$name" "$problem" "$output"
        status=1
    else
        printf 'ok   %s: %s\n' "$name" "$output"
    fi
done
exit $status
