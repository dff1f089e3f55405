# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Sourced by the system tests: wait_for COMMAND... polls until the command succeeds, for 20 s at
# most (a busy machine may be slow), and fails then.
wait_for() {
    local deadline=$((SECONDS + 20))
    until "$@"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}
