#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The Windows installer and game as a Windows user meets them, under Wine in a fresh prefix on an
# Xvfb of its own: a silent install; the installed game's one window, its client size and the
# dealt tile pictures read from the X server; a tile next to the blank moves on a click and one
# that is not stays; the button hands the page's address to the shell, which Wine passes to the
# host's opener (a recording one here); "閉じる" ends the game with status 0; a silent uninstall
# takes the files, the shortcut and the registration away.
# usage: wine_play.sh BUILD_DIR CHECKER   (CHECKER: the native build's tests/smoke_check)
set -euo pipefail
build=$1
check=$2

if [ "${3:-}" != "--inside-xvfb" ]; then
    for tool in Xvfb wine xdotool; do
        command -v "$tool" >/dev/null || { echo "wine_play: $tool is missing (scripts/windows.sh installs it)"; exit 1; }
    done
    [ -x "$check" ] || { echo "wine_play: no screen checker at $check (scripts/windows.sh builds it)"; exit 1; }
    exec "$(dirname "$0")/../with_xvfb.sh" "-screen 0 1024x768x24" "$0" "$build" "$check" --inside-xvfb
fi

setup=$(ls "$build"/slidegame-*-win64-setup.exe 2>/dev/null | head -1)
[ -n "$setup" ] || { echo "wine_play: no installer in $build (run cpack there first)"; exit 1; }

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEARCH=win64
# No Mono or Gecko prompts, and no desktop entries written into the host's menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The host's opener, as Wine's browser bridge finds it: it records what it was given.
mkdir "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
ok() { echo "ok   $*"; }
# shellcheck source=../wait_for.sh
. "$(dirname "$0")/../wait_for.sh"

wineboot -i >/dev/null 2>&1
wineserver -w
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/slidegame"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\slidegame'
registered() { wine reg query "$uninstall_key" "$@" 2>/dev/null; }

# --- install
wine "$setup" /S
wineserver -w
if [ -f "$installed/slidegame.exe" ] && [ -f "$installed/platforms/qwindows.dll" ]; then
    ok "the installer put the game in C:\\Program Files\\slidegame"
else
    fail "the installer did not install the game"
    exit 1
fi
shortcut=$(find "$drive_c" -name 'スライドゲーム.lnk' -path '*Start Menu*' | head -1)
[ -n "$shortcut" ] && ok "Start-menu shortcut: ${shortcut#"$drive_c"/}" || fail "no Start-menu shortcut スライドゲーム"
if registered /v DisplayVersion | grep -q '1\.0\.0\.0'; then
    ok "registered for uninstalling, version 1.0.0.0"
else
    fail "no uninstall registration with version 1.0.0.0"
fi

# --- play
(cd "$work" && exec wine 'C:\Program Files\slidegame\slidegame.exe') &
game_pid=$!
if ! geometry=$("$check" --geometry); then
    fail "the game's window did not appear with the tile pictures"
    exit 1
fi
read -r left top width height menu <<<"$geometry"
client_height=$((height - menu))
if [ "$width" -eq 404 ] && [ "$client_height" -eq 441 ]; then
    ok "one window 'スライドゲーム', client 404 x 441 under a ${menu}-pixel menu bar"
else
    fail "the client under the menu bar is ${width} x ${client_height}, not 404 x 441"
fi
board() { "$check" --find-board; }
dealt=$(board | cut -d' ' -f3-)
ok "dealt: $dealt"
# The centre of slot S (1 … 16, reading order) on the screen.
slot_x() { echo $((left + 4 + 100 * (($1 - 1) % 4) + 50)); }
slot_y() { echo $((top + menu + 3 + 100 * (($1 - 1) / 4) + 50)); }
click() { xdotool mousemove "$1" "$2" click 1; }
tile_in() { echo "$2" | cut -d' ' -f"$1"; }

# Slot 1's tile has no empty neighbour; slot 12's slides down into the empty slot 16.
click "$(slot_x 1)" "$(slot_y 1)"
click "$(slot_x 12)" "$(slot_y 12)"
moved() { now=$(board | cut -d' ' -f3-); [ "$(tile_in 16 "$now")" = "$(tile_in 12 "$dealt")" ]; }
if wait_for moved; then
    expected=$(echo "$dealt" | awk '{ $16 = $12; $12 = 0; print }')
    [ "$now" = "$expected" ] && ok "slot 12's tile slid down; slot 1's stayed" \
        || fail "after the clicks the board is '$now', not '$expected'"
else
    fail "a click on the tile above the empty slot did not move it"
fi

# The button under the board: the shell gets the page's address.
click $((left + 3 + 200)) $((top + menu + 405 + 18))
if wait_for test -s "$work/opened" && grep -qx 'http://[^/]*/town/' "$work/opened"; then
    ok "the button handed $(cat "$work/opened") to the shell"
else
    fail "the button did not hand http://HOST/town/ to the shell (opener saw: $(cat "$work/opened" 2>/dev/null))"
fi

# "ファイル" > "閉じる": the first item of the menu that drops down under the menu bar's first item.
click $((left + 20)) $((top + menu / 2))
if popup=$("$check" --other-window); then
    read -r px py _ _ <<<"$popup"
    click $((px + 25)) $((py + 12))
fi
status=0
if wait_for bash -c "! kill -0 $game_pid 2>/dev/null"; then
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] && ok "閉じる ended the game with status 0" || fail "the game ended with status $status"
else
    fail "閉じる did not end the game"
fi

# --- uninstall: the uninstaller copies itself away and returns at once; wait for its work.
wine "$installed/Uninstall.exe" /S
wineserver -w
gone() { [ ! -e "$installed/slidegame.exe" ] && [ -z "$(find "$drive_c" -name 'スライドゲーム.lnk')" ]; }
if wait_for gone; then
    ok "the uninstaller removed the game and its shortcut"
else
    fail "files or the shortcut are left after uninstalling"
fi
registered >/dev/null && fail "the uninstall registration is left" \
    || ok "the uninstall registration is gone"

[ "$failures" -eq 0 ]
