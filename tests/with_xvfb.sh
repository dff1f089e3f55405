#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Runs a command on an X server of its own, walled off with it from every other test
# (isolated.sh): its display's sockets are the test's alone, so no client of another test
# reaches it, and whatever the command left running ends with it and reaches no later test's
# server. Xvfb picks the first number free there itself and tells it (-displayfd). It takes no
# lock file in the shared /tmp (-nolock): there a lock names a process of the test's own process
# namespace, which a test in another namespace would judge by a process of its own, and the
# number is no longer shared anyway. The
# server is ended, by its process id, however the command ends. It does not reset when its last
# client leaves (-noreset): a short-lived client (xprop, xdotool in a polling loop) leaving just
# as the game connects would have the game's connection refused during the reset.
# usage: with_xvfb.sh "SERVER ARGS" COMMAND [ARGS...]   (e.g. "-screen 0 1024x768x24")
set -uo pipefail
[ "${SLIDEGAME_ISOLATED:-}" = 1 ] || exec "$(dirname "$0")/isolated.sh" "$0" "$@"
server_args=$1
shift
fifo=$(mktemp -u)
mkfifo "$fifo"
# shellcheck disable=SC2086
Xvfb -displayfd 3 -nolisten tcp -nolock -noreset $server_args 3>"$fifo" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$fifo"' EXIT
# The display number comes once the server accepts connections; an Xvfb that fails ends the read.
if ! read -r -t 20 number <"$fifo" || [ -z "$number" ]; then
    echo "with_xvfb: Xvfb did not start"
    exit 1
fi
DISPLAY=:$number "$@"
