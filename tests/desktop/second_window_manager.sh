#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The window-manager test's own guard: a second window manager that takes the display over
# (icewm --replace under openbox) fails the test, and the first failure it reports says so.
# usage: second_window_manager.sh GAME CHECKER
set -uo pipefail
output=$(WINDOW_MANAGERS=openbox SECOND_WINDOW_MANAGER="icewm --replace" \
         "$(dirname "$0")/window_managers.sh" "$1" "$2" 2>&1)
status=$?
echo "$output"
first_failure=$(grep -m1 '^FAIL' <<<"$output")
if [ $status -eq 0 ]; then
    echo "second_window_manager: FAIL, the test passed with a second window manager on its display"
    exit 1
elif [[ "$first_failure" != "FAIL openbox: a second window manager took the display"* ]]; then
    echo "second_window_manager: FAIL, the first failure was not the second window manager: $first_failure"
    exit 1
fi
echo "second_window_manager: ok, the test failed on the second window manager"
