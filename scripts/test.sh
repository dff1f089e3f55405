#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Installs what is missing, builds and runs every test: the release build, then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then the browser page (seconds).
# --quick leaves out the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

presets=(release asan-ubsan)
[ "${1:-}" = "--quick" ] && presets=(release)

for preset in "${presets[@]}"; do
    echo "== ${preset}"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== web"
cmake --preset web >/dev/null
cmake --build --preset web
ctest --preset web
