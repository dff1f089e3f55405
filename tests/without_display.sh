#!/usr/bin/env bash
# With no display the game ends at once with one line that says what to do.
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
lines=$(printf '%s\n' "$output" | wc -l)
echo "$output"
[ "$status" -ne 0 ] || { echo "expected a failure status"; exit 1; }
[ "$lines" -eq 1 ] || { echo "expected one line, got $lines"; exit 1; }
grep -q "xvfb-run" <<<"$output" || { echo "expected advice to use xvfb-run"; exit 1; }
