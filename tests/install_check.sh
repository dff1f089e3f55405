#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Installs into a temporary prefix and validates the desktop entry and the AppStream metainfo;
# composes the software-catalogue data from the installed tree; builds the Debian package and
# checks its contents, fields, hardening and lintian's verdict.
# usage: install_check.sh BUILD_DIR BUILD_TYPE
set -euo pipefail
build=$1
build_type=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "install: $*"; status=1; }

root="$work/root"
cmake --install "$build" --prefix "$root/usr" >/dev/null
files=(usr/games/slidegame usr/share/applications/slidegame.desktop usr/share/man/man6/slidegame.6.gz)
for size in 48 64 128 256; do
    files+=("usr/share/icons/hicolor/${size}x${size}/apps/slidegame.png")
done
# Upstream documents in the install; the Debian ones only in the package.
for file in "${files[@]}" usr/share/doc/slidegame/LICENSE usr/share/doc/slidegame/NEWS; do
    [ -f "$root/$file" ] || fail "missing $file"
done
for file in usr/share/doc/slidegame/copyright usr/share/doc/slidegame/changelog.gz; do
    [ -e "$root/$file" ] && fail "the install carries the package's $file"
done
# As built: symbols kept for a distribution's debug package, and no run path.
readelf -S "$root/usr/games/slidegame" | grep -q '\.symtab' || fail "the install stripped the program"
readelf -d "$root/usr/games/slidegame" | grep -qE 'RPATH|RUNPATH' && fail "the installed program has a run path"
find "$root" -type d ! -perm 755 | grep -q . && fail "installed folders not 0755: $(find "$root" -type d ! -perm 755)"
desktop-file-validate "$root/usr/share/applications/slidegame.desktop" || fail "desktop entry"
metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml)
grep -q '<project_license>MIT</project_license>' "$metainfo" || fail "metainfo names no MIT licence"
# Infos (the game's web page is plain http) are not warnings.
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || { echo "$report"; fail "metainfo"; }
grep -qE '^(W|E):' <<<"$report" && { echo "$report"; fail "metainfo has warnings"; }

# The software catalogue keeps the component, with its icons.
id=$(basename "$metainfo" .metainfo.xml)
report=$(appstreamcli compose --no-net --no-color --print-report=full --origin slidegame \
             --result-root="$work/catalogue" "$root" 2>&1) || { echo "$report"; fail "compose"; }
grep -qE '^ +E:' <<<"$report" && { echo "$report"; fail "compose reports an error"; }
catalogue=$(zcat "$work"/catalogue/usr/share/swcatalog/xml/slidegame.xml.gz 2>/dev/null || true)
grep -q "<id>$id</id>" <<<"$catalogue" || { echo "$report"; fail "compose dropped the component"; }
for size in 64 128; do
    grep -q "<icon type=\"cached\" width=\"$size\"" <<<"$catalogue" || fail "catalogue has no ${size}-pixel icon"
done

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
contents=$(dpkg-deb -c "$deb")
for file in "${files[@]}" "usr/share/metainfo/$(basename "$metainfo")" \
           usr/share/doc/slidegame/copyright usr/share/doc/slidegame/changelog.gz; do
    grep -qF " ./$file" <<<"$contents" || fail "package lacks /$file"
done
grep -qE ' \./usr/share/doc/slidegame/(LICENSE|NEWS)$' <<<"$contents" && fail "package carries the upstream LICENSE or NEWS"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "package does not depend on Qt 6: $depends"
grep -q 'fonts-vlgothic' <<<"$depends" || fail "package does not depend on a Japanese font: $depends"
grep -q 'qt6-qpa-plugins' <<<"$depends" && fail "package depends on qt6-qpa-plugins, which it never loads"
grep -q 'xdg-utils' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "package does not recommend xdg-utils"
[ "$(dpkg-deb -f "$deb" Version)" = "1.0.0.0" ] || fail "package version"
[ -n "$(dpkg-deb -f "$deb" Homepage)" ] || fail "package has no Homepage"

# Debian's hardening: full RELRO with immediate binding, PIE, fortified calls, stack protector.
# Only release builds are packaged; a debug or sanitizer build skips these checks.
dpkg-deb -x "$deb" "$work/unpacked"
case "$build_type" in Release|RelWithDebInfo|MinSizeRel) ;; *)
    echo "install: $build_type build, hardening not checked"
    exit $status ;;
esac
program="$work/unpacked/usr/games/slidegame"
elf=$(readelf -d -l -h -S "$program")
symbols=$(nm -D "$program")
grep -q 'BIND_NOW' <<<"$elf" || fail "program not linked with -z now"
grep -q 'GNU_RELRO' <<<"$elf" || fail "program has no RELRO segment"
grep -q 'Type: *DYN' <<<"$elf" || fail "program is not position-independent"
grep -qE '\.comment' <<<"$elf" && fail "program keeps its .comment section"
grep -q '_chk@' <<<"$symbols" || fail "program has no fortified calls"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "program has no stack protector"

# lintian, pedantic: no error and no warning; infos and pedantic notes are listed.
tags=$(lintian --allow-root --pedantic --info --display-experimental "$deb" 2>&1 || true)
[ -n "$tags" ] && echo "$tags"
grep -qE '^[EW]:' <<<"$tags" && fail "lintian reports errors or warnings"
exit $status
