#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Start-up figures of the game beside a bare Qt window with the same controls, under a fresh Xvfb,
# at device pixel ratio 1 and at 2 (QT_SCALE_FACTOR=2), in one sitting: the runs interleave.
# usage: bench/startup.sh [RUNS]   (after: cmake --preset release && cmake --build --preset release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
runs=${1:-21}
# A runtime folder of its own, so that Qt says nothing of a missing one on every start.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
xvfb-run -a -s "-screen 0 1024x768x24 -br" "$build/bench/startup_bench" "$runs" \
    "game=$build/src/app/slidegame" \
    "bare=$build/bench/bare_window $root/assets" \
    "game@2x=env QT_SCALE_FACTOR=2 $build/src/app/slidegame" \
    "bare@2x=env QT_SCALE_FACTOR=2 $build/bench/bare_window $root/assets"
