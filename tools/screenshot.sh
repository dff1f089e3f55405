#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Remakes docs/screenshot.png from the real program under Xvfb.
# usage: tools/screenshot.sh   (after: cmake --preset release && cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/release}
mkdir -p docs
if [ "${1:-}" != "--inside-xvfb" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside-xvfb
fi
"$build/src/app/slidegame" &
pid=$!
"$build/tools/window_shot" docs/screenshot.png || status=$?
kill "$pid"
wait "$pid" 2>/dev/null || true
exit "${status:-0}"
