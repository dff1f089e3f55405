#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The command line: --help and --version answer without a display, an unknown option is refused
# in one line, Qt's own options still start the game; the man page lists what --help lists.
# usage: command_line.sh GAME MAN_PAGE
set -uo pipefail
game=$1
man=$2
status=0
fail() { echo "FAIL $*"; status=1; }

# name | arguments | expected status | expected stdout (grep -x) | expected stderr (grep)
cases=(
    "help|--help|0|Usage: slidegame \[options\]|^$"
    "short help|-h|0|Usage: slidegame \[options\]|^$"
    "version|--version|0|slidegame 1.0.0.0|^$"
    "short version|-v|0|slidegame 1.0.0.0|^$"
    "unknown option|--no-such-option|2|^$|^slidegame: unknown option '--no-such-option'; try 'slidegame --help'"
    "stray argument|puzzle.txt|2|^$|^slidegame: unexpected argument 'puzzle.txt'; try 'slidegame --help'"
    "Qt option without its value|-platform|2|^$|^slidegame: option '-platform' needs a value"
    "a right-to-left layout|-reverse|2|^$|^slidegame: unknown option '-reverse'; try 'slidegame --help'"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name arguments want_status want_out want_err <<<"$entry"
    # No display at all: nothing here may need one or open a window.
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" $arguments 2>/tmp/slidegame-cli-err.$$)
    rc=$?
    err=$(cat /tmp/slidegame-cli-err.$$)
    problems=""
    [ "$rc" -eq "$want_status" ] || problems="status $rc, expected $want_status"
    grep -qx -- "$want_out" <<<"$(head -1 <<<"$out")" || problems="$problems; stdout: $(head -1 <<<"$out")"
    grep -q -- "$want_err" <<<"$err" || problems="$problems; stderr: $err"
    [ "$(printf '%s' "$err" | grep -c '')" -le 1 ] || problems="$problems; more than one line on stderr"
    if [ -n "$problems" ]; then fail "$name: $problems"; else echo "ok   $name"; fi
done
rm -f /tmp/slidegame-cli-err.$$

# Qt's standard options reach Qt: the game runs on the platform named, until stopped.
timeout 3 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$game" -platform offscreen -nograb >/dev/null 2>&1
rc=$?
if [ "$rc" -eq 124 ]; then echo "ok   Qt's options start the game"; else fail "Qt's options: status $rc, expected the game to run"; fi

# A text that cannot be written is a failure, said in one line.
for option in --help --version; do
    err=$(env -u DISPLAY "$game" "$option" 2>&1 >/dev/full)
    rc=$?
    if [ "$rc" -ne 0 ] && grep -q '^slidegame: cannot write to standard output' <<<"$err"; then
        echo "ok   $option to a full device: status $rc"
    else
        fail "$option to a full device: status $rc, stderr: $err"
    fi
done

# A font set of the tests' own, the DejaVu fonts alone, so that what the game says does not
# depend on which fonts the machine has (a build daemon has no Japanese font; a desktop has).
fonts=$(mktemp -d)
printf '<?xml version="1.0"?>\n<fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir><cachedir>%s</cachedir></fontconfig>\n' \
    "$fonts/cache" > "$fonts/fonts.conf"
mkdir -m 700 "$fonts/runtime" # without it Qt says a line of its own
offscreen_game() { # arguments of env before the game
    timeout 5 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM FONTCONFIG_FILE="$fonts/fonts.conf" \
        XDG_RUNTIME_DIR="$fonts/runtime" "$@" "$game" -platform offscreen >/dev/null 2>"$fonts/err"
}
font_notice='^slidegame: no installed font has Japanese glyphs.*fonts-vlgothic'

# A scale factor the window cannot be laid out at is reported in one line and ignored (beside
# the line about the missing Japanese font, which this font set always brings).
for factor in 0 -2 1e9 abc; do
    offscreen_game QT_SCALE_FACTOR=$factor
    rc=$?
    err=$(grep -v "$font_notice" "$fonts/err")
    if [ "$rc" -eq 124 ] && [ "$(printf '%s' "$err" | grep -c '')" -eq 1 ] && grep -q "$font_notice" "$fonts/err" \
        && grep -q "^slidegame: ignoring QT_SCALE_FACTOR=$factor" <<<"$err"; then
        echo "ok   QT_SCALE_FACTOR=$factor: one line, and the game starts"
    else
        fail "QT_SCALE_FACTOR=$factor: status $rc, stderr: $(cat "$fonts/err")"
    fi
done

# Without a font that has the captions' glyphs, one line says so and names a package; the game
# still starts.
offscreen_game
rc=$?
if [ "$rc" -eq 124 ] && [ "$(grep -c '' "$fonts/err")" -eq 1 ] && grep -q "$font_notice" "$fonts/err"; then
    echo "ok   without a Japanese font: one line, and the game starts"
else
    fail "without a Japanese font: status $rc, stderr: $(cat "$fonts/err")"
fi
rm -rf "$fonts"

# Every option --help names is in the man page, and the man page's version is the program's.
for option in $("$game" --help | grep -oE '^  (-[a-z-]+)(, --[a-z-]+)?' | tr -d ',' ); do
    grep -qF -- "${option//-/\\-}" "$man" || fail "the man page lacks $option"
done
grep -qF "\"$("$game" --version)\"" "$man" || fail "the man page's version is not '$("$game" --version)'"
exit $status
