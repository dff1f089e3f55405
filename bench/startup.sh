#!/usr/bin/env bash
# Start-up figures of the game beside a bare Qt window with the same controls, under a fresh Xvfb.
# usage: bench/startup.sh [RUNS]   (after: cmake --preset release && cmake --build --preset release)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
runs=${1:-21}
exec xvfb-run -a -s "-screen 0 1024x768x24 -br" "$build/bench/startup_bench" "$runs" \
    "game=$build/src/app/slidegame" \
    "bare=$build/bench/bare_window $root/assets"
