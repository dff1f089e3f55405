#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The Windows packages, installer and game as a Windows user and a packager meet them, under Wine
# in a fresh prefix on an Xvfb of its own, step by step:
#   the packages: the zip's size, every program and library stripped, the installer's version record;
#   an older version installed silently into a folder of the user's choice, then this one with no
#     folder given: it goes to the same folder, and the older version's files it does not ship go;
#   the uninstall entry's values and their types, the Start-menu folder, nothing else in the registry;
#   the installed game, started with an argument it does not use (a file dropped on it): its one
#     window, its fixed size as the window manager is told it, the dealt tile pictures, a click that
#     moves a tile and one that does not, the button handing the page's address to the shell;
#   with the game running, a second install and an uninstall fail and change nothing;
#   "閉じる" ends the game with status 0; --version is printed where it was asked for;
#   the registered silent uninstall returns with its work done and leaves nothing behind (folder,
#     shortcut, registry keys, temporary files); a plain install goes under Program Files and the
#     uninstaller started from its folder removes it too, and its temporary copy.
# usage: wine_play.sh BUILD_DIR CHECKER   (CHECKER: the native build's tests/smoke_check)
set -euo pipefail
build=$1
check=$2

if [ "${3:-}" != "--inside-xvfb" ]; then
    for tool in Xvfb wine xdotool xprop makensis iconv; do
        command -v "$tool" >/dev/null || { echo "wine_play: $tool is missing (scripts/windows.sh installs it)"; exit 1; }
    done
    [ -x "$check" ] || { echo "wine_play: no screen checker at $check (scripts/windows.sh builds it)"; exit 1; }
    exec "$(dirname "$0")/../with_xvfb.sh" "-screen 0 1024x768x24" "$0" "$build" "$check" --inside-xvfb
fi
here=$(cd "$(dirname "$0")" && pwd)

setup=$(ls "$build"/slidegame-*-win64-setup.exe 2>/dev/null | head -1)
zip=$(ls "$build"/slidegame-*-win64.zip 2>/dev/null | head -1)
project=$build/_CPack_Packages/win64/NSIS/project.nsi
[ -n "$setup" ] && [ -n "$zip" ] && [ -f "$project" ] || { echo "wine_play: no packages in $build (run cpack there first)"; exit 1; }
version=$(basename "$zip" | sed 's/^slidegame-\(.*\)-win64\.zip$/\1/')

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
expect() { local what=$1; shift; if "$@"; then ok "$what"; else fail "$what"; fi; }
# shellcheck source=../wait_for.sh
. "$here/../wait_for.sh"

# --- the packages
strip_tools=x86_64-w64-mingw32
zip_bytes=$(stat -c %s "$zip")
expect "the zip is $zip_bytes bytes, at most 12 MiB" [ "$zip_bytes" -le $((12 * 1024 * 1024)) ]
mkdir "$work/zip"
/usr/bin/python3 -m zipfile -e "$zip" "$work/zip"
unpacked=$(ls -d "$work"/zip/*/)
unstripped=
while IFS= read -r -d '' binary; do
    if "$strip_tools-objdump" -h "$binary" | grep -q '\.debug_' || "$strip_tools-objdump" -t "$binary" | grep -q '^\['; then
        unstripped+=" ${binary#"$unpacked"}"
    fi
done < <(find "$unpacked" -iname '*.exe' -print0 -o -iname '*.dll' -print0)
expect "every program and library in the zip is stripped${unstripped:+ (not:$unstripped)}" [ -z "$unstripped" ]
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n'; }
installer_hex=$(head -c 200000 "$setup" | od -An -tx1 | tr -d ' \n')
has_version_record() {
    [[ $installer_hex == *"$(utf16 ProductVersion)"* ]] && [[ $installer_hex == *"$(utf16 "$version")"* ]] \
        && [[ $installer_hex == *"$(utf16 スライドゲーム)"* ]]
}
expect "the installer has a version record: スライドゲーム $version" has_version_record

wineboot -i >/dev/null 2>&1
wineserver -w
drive_c=$WINEPREFIX/drive_c
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\slidegame'
# The uninstall entry as a .reg text: "Name"="text" or "Name"=dword:…
entry() {
    rm -f "$drive_c/entry.reg"
    wine reg export "$uninstall_key" 'C:\entry.reg' /y >/dev/null 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$drive_c/entry.reg" | tr -d '\r'
}
# Everything installed: paths, sizes and times, so that "nothing changed" can be seen.
listing() { (cd "$1" 2>/dev/null && find . -printf '%p %s %T@\n' | sort); }
menu_folder="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/スライドゲーム"
temp_listing() { find "$drive_c/users" -ipath '*/temp/*' -printf '%p\n' 2>/dev/null | sort; }
temp_before=$(temp_listing)

# --- an older version, which ships a file this one does not, in a folder of the user's choice
sed -e "s|^!define VERSION .*|!define VERSION \"0.9.0.0\"|" \
    -e "s|^OutFile .*|OutFile \"$work/older-setup.exe\"|" \
    -e 's|^\( *\)WriteUninstaller "$INSTDIR\\Uninstall.exe"|&\n\1FileOpen $9 "$INSTDIR\\retired.txt" w\n\1FileWrite $9 "shipped by an older version"\n\1FileClose $9|' \
    -e 's|^\( *\)Call un.NotWhileRunning|&\n\1Delete "$INSTDIR\\retired.txt"|' "$project" > "$work/older.nsi"
"$here/../../cmake/makensis-amd64-unicode.sh" -V1 "$work/older.nsi" >/dev/null
custom='C:\Games\slidegame'
installed=$drive_c/Games/slidegame
wine "$work/older-setup.exe" /S "/D=$custom"
[ -f "$installed/slidegame.exe" ] && [ -f "$installed/retired.txt" ] \
    && ok "the older version installed into $custom" || { fail "the older version did not install into $custom"; exit 1; }

# --- this version, no folder given: an upgrade in place
status=0
wine "$setup" /S || status=$?
expect "the installer ended with status 0 ($status)" [ "$status" -eq 0 ]
expect "it installed into the earlier install's folder, not under Program Files" \
    bash -c "[ -f '$installed/slidegame.exe' ] && [ ! -e '$drive_c/Program Files/slidegame' ]"
expect "the older version's file that this one does not ship is gone" [ ! -e "$installed/retired.txt" ]
shipped_files() { (cd "$1" && find . -type f | sort); }
expect "the folder holds exactly the zip's files and the uninstaller" \
    diff <({ shipped_files "$unpacked"; echo ./Uninstall.exe; } | sort) <(shipped_files "$installed")
values=$(entry) || values=
value_is() { grep -qxF "$1" <<<"$values"; }
for expected in "\"DisplayName\"=\"スライドゲーム\"" "\"DisplayVersion\"=\"$version\"" \
    "\"InstallLocation\"=\"C:\\\\Games\\\\slidegame\"" \
    "\"DisplayIcon\"=\"C:\\\\Games\\\\slidegame\\\\slidegame.exe,0\"" \
    "\"UninstallString\"=\"\\\"C:\\\\Games\\\\slidegame\\\\Uninstall.exe\\\" _?=C:\\\\Games\\\\slidegame\"" \
    "\"QuietUninstallString\"=\"\\\"C:\\\\Games\\\\slidegame\\\\Uninstall.exe\\\" /S _?=C:\\\\Games\\\\slidegame\"" \
    '"NoModify"=dword:00000001' '"NoRepair"=dword:00000001'; do
    expect "uninstall entry: $expected" value_is "$expected"
done
url=$(sed -n 's/^"URLInfoAbout"="\(.*\)"$/\1/p' <<<"$values")
expect "uninstall entry: URLInfoAbout $url" grep -qx 'http://[^/]*/town/' <<<"$url"
size_kib=$(( 16#$(sed -n 's/^"EstimatedSize"=dword:\(.*\)$/\1/p' <<<"$values" | sed 's/^$/0/') ))
actual_kib=$(( $(du -sk --apparent-size "$installed" | cut -f1) ))
expect "uninstall entry: EstimatedSize, a DWORD, $size_kib KiB for $actual_kib KiB installed" \
    test "$size_kib" -gt $((actual_kib * 9 / 10)) -a "$size_kib" -le $((actual_kib * 11 / 10 + 64))
expect "the Start-menu folder holds the game's shortcut only" \
    [ "$(ls "$menu_folder" 2>/dev/null)" = "スライドゲーム.lnk" ]
expect "no vendor key beside the uninstall entry" \
    bash -c "! wine reg query 'HKLM\\Software\\The slidegame developers' >/dev/null 2>&1"

# --- play, started as if a file had been dropped on the program
(cd "$work" && exec wine "$custom\\slidegame.exe" 'C:\users\Public\Documents\dropped.txt') &
game_pid=$!
if ! geometry=$("$check" --geometry); then
    fail "the game's window did not appear with the tile pictures (started with a file dropped on it)"
    exit 1
fi
ok "an argument the game does not use (a dropped file) is ignored: the window appeared"
read -r left top width height menu <<<"$geometry"
client_height=$((height - menu))
expect "one window 'スライドゲーム', client 404 x 441 under a ${menu}-pixel menu bar" \
    test "$width" -eq 404 -a "$client_height" -eq 441
window=$(xdotool search --name '^スライドゲーム$' | head -1)
hints=$(xprop -id "$window" WM_NORMAL_HINTS 2>/dev/null)
min=$(sed -n 's/.*minimum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
max=$(sed -n 's/.*maximum size: \([0-9]* by [0-9]*\).*/\1/p' <<<"$hints")
expect "the window manager is told the size is fixed (minimum $min, maximum $max)" \
    test -n "$min" -a "$min" = "$max"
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
    expect "slot 12's tile slid down; slot 1's stayed" [ "$now" = "$expected" ]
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

# --- with the game running: neither an install nor an uninstall goes ahead
before=$(listing "$installed")
unchanged() { [ "$(listing "$installed")" = "$before" ] && [ "$(entry)" = "$values" ] && [ -f "$menu_folder/スライドゲーム.lnk" ]; }
status=0
wine "$setup" /S || status=$?
expect "a second install while the game runs fails (status $status)" [ "$status" -ne 0 ]
expect "… and changes nothing" unchanged
status=0
wine "$custom\\Uninstall.exe" /S "_?=$custom" || status=$?
expect "an uninstall while the game runs fails (status $status)" [ "$status" -ne 0 ]
expect "… and changes nothing" unchanged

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
    expect "閉じる ended the game with status 0 ($status)" [ "$status" -eq 0 ]
else
    fail "閉じる did not end the game"
fi

printed=$(wine "$custom\\slidegame.exe" --version | tr -d '\r')
expect "--version printed '$printed' to the output it was given" [ "$printed" = "slidegame $version" ]

# --- the registered silent uninstall: done when it returns, nothing left behind
quiet=$(sed -n 's/^"QuietUninstallString"="\\"\(.*\)\\" \(.*\)"$/\1 \2/p' <<<"$values" | sed 's/\\\\/\\/g')
read -r uninstaller flag place <<<"$quiet"
status=0
wine "$uninstaller" "$flag" "$place" || status=$?
expect "the silent uninstall ended with status 0 ($status)" [ "$status" -eq 0 ]
remaining=$(cd "$installed" 2>/dev/null && find . -type f ! -name Uninstall.exe | head -3)
expect "when it returned, the game's files were gone${remaining:+ (left: $remaining)}" [ -z "$remaining" ]
expect "… and the shortcut and its Start-menu folder" [ ! -e "$menu_folder" ]
expect "… and the uninstall entry" bash -c "! wine reg query '$uninstall_key' >/dev/null 2>&1"
expect "… and no vendor key is left" bash -c "! wine reg query 'HKLM\\Software\\The slidegame developers' >/dev/null 2>&1"
expect "the uninstaller and the folder go once it has ended" wait_for test ! -e "$installed"
wineserver -w
expect "no temporary file is left" [ "$(temp_listing)" = "$temp_before" ]

# --- a plain install goes under Program Files; the uninstaller started from its folder removes it
wine "$setup" /S
default="$drive_c/Program Files/slidegame"
expect "with no earlier install, the installer chose C:\\Program Files\\slidegame" test -f "$default/slidegame.exe"
# Started so, it runs as a copy in the temporary folder (and returns at once): that copy goes too.
wine "$default/Uninstall.exe" /S
wineserver -w
expect "the uninstaller started from the folder removed it" wait_for test ! -e "$default"
expect "… and left no temporary file" [ "$(temp_listing)" = "$temp_before" ]

[ "$failures" -eq 0 ]
