#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The tree built and tested as a Debian maintainer's build would: a clean Debian 12 root with
# only the build dependencies (no X server, no Japanese font, no packaging linters), a plain
# debian/ of `dh $@ --buildsystem=cmake` with nothing overridden, no network while it builds.
# Whatever cannot run there must skip and say why; anything else that fails fails this.
# The root is made once with mmdebstrap and kept under ~/.cache/slidegame (as root).
# usage: tools/packager_build.sh [--keep]   (--keep leaves the build's folder for a look)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/slidegame
root_tar=$cache/packager-root-bookworm.tar
[ "$(id -u)" -eq 0 ] || { echo "packager_build: run it as root (it makes a chroot)"; exit 1; }
command -v mmdebstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap
build_depends="debhelper-compat (= 13), cmake, g++, pkgconf, qt6-base-dev, libjpeg62-turbo-dev, libgtest-dev, libx11-dev, fonts-dejavu-core"
if [ ! -f "$root_tar" ]; then
    mkdir -p "$cache"
    mmdebstrap --variant=buildd --format=tar --include=debhelper,cmake,g++,pkgconf,qt6-base-dev,libjpeg62-turbo-dev,libgtest-dev,libx11-dev,fonts-dejavu-core \
        bookworm "$root_tar.part"
    mv "$root_tar.part" "$root_tar"
fi

work=$(mktemp -d)
trap '[ "${1:-}" = --keep ] && echo "left in $work" || rm -rf "$work"' EXIT
mkdir "$work/root"
tar -C "$work/root" -xf "$root_tar"
tree=$work/root/build/slidegame
mkdir -p "$tree"
# The tree as it stands, committed or not, without any build folder.
(cd "$source_dir" && git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$tree" 2>/dev/null || true)
mkdir -p "$tree/debian"
cat >"$tree/debian/control" <<CONTROL
Source: slidegame
Section: games
Priority: optional
Maintainer: A Packager <packager@example.org>
Build-Depends: $build_depends
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: slidegame
Architecture: any
Depends: \${shlibs:Depends}, \${misc:Depends}
Description: sliding-tile puzzle
 Fifteen picture tiles on a 4 x 4 board.
CONTROL
cat >"$tree/debian/changelog" <<'CHANGELOG'
slidegame (1.0.0.0-1) unstable; urgency=medium

  * A maintainer's build.

 -- A Packager <packager@example.org>  Mon, 04 Jan 2027 00:00:00 +0000
CHANGELOG
printf '#!/usr/bin/make -f\n%%:\n\tdh $@ --buildsystem=cmake\n' >"$tree/debian/rules"
chmod +x "$tree/debian/rules"

log=$work/build.log
# No network (a namespace of its own), no display, the environment a build daemon gives.
status=0
unshare --net --mount --fork sh -c '
    mount -t proc proc "$1/proc" && mount --rbind /dev "$1/dev"
    exec chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/nonexistent LANG=C.UTF-8 \
        DEB_BUILD_OPTIONS=parallel='"$(nproc)"' sh -c "cd /build/slidegame && dpkg-buildpackage -us -uc -b"
' sh "$work/root" >"$log" 2>&1 || status=$?
grep -E '^ *[0-9]+/[0-9]+ Test|tests passed|Skipped|needs: ' "$log" | sed 's/^ *//' | grep -vE 'Passed' || true
if [ $status -ne 0 ]; then
    echo "packager_build: FAIL, dpkg-buildpackage ended with status $status; its last lines:"
    tail -40 "$log"
    exit 1
fi
echo "packager_build: ok, built and tested: $(grep -E 'tests passed' "$log" | tail -1)"
