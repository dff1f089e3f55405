#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Runs a command walled off from every other test and job on the machine, so that no two tests
# can meet through a display:
# - a process namespace of its own: whatever the command starts ends with it, by the kernel,
#   including what left its parent (KWin restarts itself a second after a crash through
#   system("kwin_x11 --crashes N &"), a child of nobody's that outlived its test and took the
#   next test's display when that got the same number);
# - a network namespace of its own (loopback up): X servers' and D-Bus's abstract sockets are
#   its alone, so another job's client of the same display number cannot reach its server;
# - its own /tmp/.X11-unix: no client outside reaches its X servers by path, nor it theirs;
# - its own of what is kept by display number, which every test's first display shares (:0):
#   the keyboard maps that X servers compile into /var/lib/xkb (server-0.xkm; two servers
#   starting at once spoilt each other's), and XDG_RUNTIME_DIR (the accessibility bus's socket,
#   at-spi/bus_0).
# Nested calls run the command as it is.
# usage: isolated.sh COMMAND [ARGS...]    isolated.sh --can   (status 0 where this machine allows it)
set -uo pipefail

if [ "${1:-}" = --can ]; then
    command -v unshare >/dev/null && command -v ip >/dev/null || exit 1
    exec "$0" true
fi
[ "${SLIDEGAME_ISOLATED:-}" = 1 ] && exec "$@"

if [ "${1:-}" != --inside ]; then
    # Without root, a user namespace of its own lends the rights to make the others.
    user=()
    [ "$(id -u)" -eq 0 ] || user=(--user --map-root-user)
    # The namespace's mounts are its own (private): unshare makes them so from the root down. In
    # a chroot, whose root is no mount point, it cannot; there, where no mount is shared with
    # another namespace, none of the test's would reach the machine anyway, and they are left
    # as they are.
    propagation=()
    if ! unshare "${user[@]}" --mount true 2>/dev/null && ! grep -q ' shared:' /proc/self/mountinfo; then
        propagation=(--propagation unchanged)
    fi
    exec unshare "${user[@]}" --pid --fork --kill-child --mount "${propagation[@]}" --mount-proc --net "$0" --inside "$@"
fi
shift
ip link set lo up || { echo "isolated: could not bring up the loopback device"; exit 1; }
for dir in /tmp/.X11-unix /var/lib/xkb; do
    [ -d "$dir" ] || mkdir -m 1777 -p "$dir" 2>/dev/null
    mount -t tmpfs -o mode=1777 tmpfs "$dir" || { echo "isolated: could not mount a folder of its own on $dir"; exit 1; }
done
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime SLIDEGAME_ISOLATED=1
# This shell is the namespace's first process: when it ends, every process left in it ends.
"$@"
