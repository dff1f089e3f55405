#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# valgrind memcheck over the windows' tests on the offscreen platform: start-up of both windows,
# clicks through the native window, the timed step, the menu's close. Fails on any memory error
# or definite leak.
# usage: tools/memcheck.sh   (after: cmake --preset release && cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh valgrind
status=0
for test in TForm2Test TForm1Test; do
    echo "== $test"
    log=build/release/memcheck-$test.log
    QT_QPA_PLATFORM=offscreen valgrind --leak-check=full --errors-for-leak-kinds=definite \
        --show-leak-kinds=definite --error-exitcode=9 "build/release/tests/$test" >"$log" 2>&1 || status=1
    grep -E "Totals|ERROR SUMMARY|definitely lost|indirectly lost" "$log" || true
done
exit $status
