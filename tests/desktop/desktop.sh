#!/usr/bin/env bash
# Runs a window test on a real X server of the given size, under the openbox window manager,
# at the given scale factor.
# usage: desktop.sh WIDTHxHEIGHT SCALE TEST [ARGS...]
set -euo pipefail
size=$1
scale=$2
shift 2

if [ "${INSIDE_XVFB:-}" != 1 ]; then
    for tool in xvfb-run openbox xprop; do
        command -v "$tool" >/dev/null || { echo "desktop: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
    done
    INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 ${size}x24" "$0" "$size" "$scale" "$@"
fi

openbox >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$@"
