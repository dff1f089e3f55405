#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Reads and plays the running game over the accessibility bus (AT-SPI), on its own X server
# and its own D-Bus session.
# usage: atspi.sh GAME SMOKE_CHECK
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1
check=$2

if [ "${INSIDE_SESSION:-}" != 1 ]; then
    INSIDE_SESSION=1 exec "$(dirname "$0")/../with_xvfb.sh" "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@"
fi

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT
/usr/bin/python3 "$here/atspi_check.py" "$check"
