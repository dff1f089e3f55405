#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The Qt-free core compiles for Windows with MinGW-w64 without a Qt for it (scripts/windows.sh builds the whole game), a program
# of its rules links, and the game's resource file (icon and version record) compiles with windres.
# usage: windows.sh SOURCE_DIR RC_FILE
set -euo pipefail
source_dir=$1
rc=$2
cxx=x86_64-w64-mingw32-g++
windres=x86_64-w64-mingw32-windres
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "FAIL $*"; status=1; }

# The decoder needs libjpeg's headers only to compile; they describe the same library on Windows.
mkdir "$work/jpeg"
cp /usr/include/jpeglib.h /usr/include/jmorecfg.h /usr/include/jerror.h "$work/jpeg/"
cp "$(dirname "$(find /usr/include -name jconfig.h -path '*linux-gnu*' | head -1)")/jconfig.h" "$work/jpeg/"

flags=(-std=c++20 -O2 -Wall -Wextra -Wpedantic -Werror -I "$source_dir/src" -isystem "$work/jpeg"
       "-DSLIDEGAME_WEB_HOST=\"www.example.com\"")
objects=()
for source in "$source_dir"/src/core/*.cpp; do
    object="$work/$(basename "$source" .cpp).obj"
    if "$cxx" "${flags[@]}" -c "$source" -o "$object"; then
        echo "ok   compiled $(basename "$source") for Windows"
    else
        fail "$(basename "$source") does not compile for Windows"
    fi
    [ "$(basename "$source")" = JpegDecoder.cpp ] || objects+=("$object")
done
if "$cxx" "${flags[@]}" -static "$source_dir/tests/cross/RulesCheck.cpp" "${objects[@]}" -o "$work/rules.exe" \
    && file "$work/rules.exe" | grep -q 'PE32+ executable (console) x86-64'; then
    echo "ok   linked a Windows program of the rules"
else
    fail "the rules do not link into a Windows program"
fi

if "$windres" "$rc" -O coff -o "$work/slidegame.res"; then
    script=$("$windres" -J coff -i "$work/slidegame.res" -O rc)
    grep -q 'FILEVERSION 1, 0, 0, 0' <<<"$script" || fail "the version record is not 1.0.0.0"
    grep -q 'PRODUCTVERSION 1, 0, 0, 0' <<<"$script" || fail "the product version is not 1.0.0.0"
    [ "$(grep -c 'RT_ICON \*/' <<<"$script")" -eq 4 ] || fail "the resources do not hold the icon's four sizes"
    grep -q 'RT_GROUP_ICON' <<<"$script" || fail "the resources hold no icon group"
    grep -q 'RT_MANIFEST' <<<"$script" || fail "the resources hold no application manifest"
    [ "$status" -eq 0 ] && echo "ok   compiled the resource file: icon, manifest and version record 1.0.0.0"
else
    fail "the resource file does not compile"
fi
exit $status
