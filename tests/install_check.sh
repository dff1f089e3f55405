#!/usr/bin/env bash
# Installs into a temporary prefix and validates the desktop entry and the AppStream metainfo;
# builds the Debian package and checks its contents and dependencies.
# usage: install_check.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() { echo "install: $*"; status=1; }

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for file in bin/slidegame share/applications/slidegame.desktop share/icons/hicolor/48x48/apps/slidegame.png; do
    [ -f "$work/prefix/$file" ] || fail "missing $file"
done
desktop-file-validate "$work/prefix/share/applications/slidegame.desktop" || fail "desktop entry"
metainfo=$(ls "$work"/prefix/share/metainfo/*.metainfo.xml)
# Infos (the game's web page is plain http) are not warnings.
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || { echo "$report"; fail "metainfo"; }
grep -qE '^(W|E):' <<<"$report" && { echo "$report"; fail "metainfo has warnings"; }

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null)
deb=$(ls "$work"/package/*.deb)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/slidegame ./usr/share/applications/slidegame.desktop \
            ./usr/share/icons/hicolor/48x48/apps/slidegame.png "./usr/share/metainfo/$(basename "$metainfo")"; do
    grep -qF " $file" <<<"$contents" || fail "package lacks $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libqt6widgets6' <<<"$depends" || fail "package does not depend on Qt 6: $depends"
grep -q 'fonts-vlgothic' <<<"$depends" || fail "package does not depend on a Japanese font: $depends"
[ "$(dpkg-deb -f "$deb" Version)" = "1.0.0.0" ] || fail "package version"
exit $status
