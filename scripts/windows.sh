#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The game for 64-bit Windows, made on Debian 12: installs what is missing, builds Qt and libjpeg
# for MinGW-w64 from Debian's own sources once (kept under ~/.cache/slidegame, keyed by version
# and recipe), builds the game with them, packages it as a zip and an NSIS installer, packs a
# second clone of the commit in another folder to check that the bytes are the same, and tests
# the packages, the installer and the program under Wine.  --no-test stops after the packages.
# The first run builds Qt: about an hour on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
run_tests=1
[ "${1:-}" = "--no-test" ] && run_tests=0

bash scripts/setup.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix nsis wine wine64 \
    qt6-base-dev-tools dpkg-dev xz-utils python3

triplet=x86_64-w64-mingw32
toolchain=$tree/cmake/MinGW-w64.cmake
cache=${SLIDEGAME_CACHE:-$HOME/.cache/slidegame}
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
jpeg_version=$(dpkg-query -W -f='${Version}' libjpeg62-turbo-dev)
jobs=$(nproc)

# as_root and source_lists: the archive's source lists, which apt-get source needs.
source scripts/debian-sources.sh

# Unpacks Debian's source package NAME at VERSION and prints the path of its tree. A tree left
# by a build that was cut short is kept, so that the build goes on where it stopped.
unpack_source() {
    local name=$1 version=$2 dir=$cache/src/$1-${2#*:}
    if [ ! -f "$dir/.unpacked" ]; then
        source_lists "$name" >&2
        rm -rf "$dir"
        mkdir -p "$dir"
        # Marked unpacked only when apt-get source succeeded (errexit does not reach in here).
        (cd "$dir" && apt-get source -q "$name=$version" >&2) || return 1
        touch "$dir/.unpacked"
    fi
    find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Builds Debian's source package NAME at VERSION for Windows into PREFIX, once, with the
# given CMake options; a build cut short goes on where it stopped. Source paths are mapped to
# the tree's own name, so that no path of this machine ends up in what is built, and times
# written into it are the package's own (its changelog's date).
build_for_windows() {
    local name=$1 version=$2 prefix=$3 src build top
    shift 3
    [ -f "$prefix/.complete" ] && return
    echo "== building $name $version for Windows into $prefix"
    src=$(unpack_source "$name" "$version")
    build=$src/build-$triplet
    top=$(dirname "$src")
    rm -rf "$prefix"
    SOURCE_DATE_EPOCH=$(cd "$src" && dpkg-parsechangelog -S Timestamp 2>/dev/null || echo 0)
    export SOURCE_DATE_EPOCH
    local map="-ffile-prefix-map=$top/="
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_C_FLAGS="$map" -DCMAKE_CXX_FLAGS="$map" "$@"
    cmake --build "$build" -j "$jobs"
    cmake --install "$build"
    if [ "$(type -t "after_$name")" = function ]; then
        "after_$name" "$src" "$build" "$prefix"
    fi
    unset SOURCE_DATE_EPOCH
    touch "$prefix/.complete"
    rm -rf "$top"
}

build_jpeg() {
    build_for_windows libjpeg-turbo "$jpeg_version" "$jpeg_prefix" "${jpeg_options[@]}"
}
jpeg_options=(-DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JPEG8=OFF)
after_libjpeg-turbo() {
    mkdir -p "$3/share/notices"
    cp "$1/debian/copyright" "$3/share/notices/debian-copyright"
}

# Only what the game uses: Core, Gui, Widgets, the Windows platform plugin and accessibility.
# Debian's tree lacks the tablet headers; the dynamic OpenGL loader must go with OpenGL;
# Direct2D stays, since Gui's DirectWrite font engine is built only with it, but its platform
# plugin (Direct2D 1.1) is not built: the game ships the Windows one.
qt_options=(
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF -DQT_GENERATE_SBOM=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_opengles2=OFF -DFEATURE_vulkan=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_accessibility=ON
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_sql_sqlite=OFF
    -DFEATURE_direct2d1_1=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
)
# What the licence notices of the package are made from: every file of the tree that went into
# the DLLs the game ships (their sources and all they include, as the build recorded them), every
# third-party attribution of the tree with its licence files, Qt's own licences, Debian's
# copyright file, and the options it was built with.
after_qt6-base() {
    local src=$1 build=$2 notices=$3/share/notices targets objects
    mkdir -p "$notices"
    targets=$(ninja -C "$build" -t targets all | sed -n 's/^\([^:]*\(Qt6Core\|Qt6Gui\|Qt6Widgets\|qwindows\)\.dll\): [A-Z].*/\1/p')
    [ -n "$targets" ] || { echo "the Qt DLLs' build targets were not found" >&2; return 1; }
    # shellcheck disable=SC2086
    objects=$(ninja -C "$build" -t commands $targets | grep -oE -- ' -o [^ ]+\.obj' | sed 's/^ -o //' | sort -u)
    # shellcheck disable=SC2086
    ninja -C "$build" -t deps $objects | sed -n "s|^    $src/\(src/.*\)|\1|p" | sort -u > "$notices/used-sources.txt"
    [ -s "$notices/used-sources.txt" ] || { echo "no record of what went into the Qt DLLs" >&2; return 1; }
    (cd "$src" && find src -name qt_attribution.json -not -path '*/tests/*' -print0 \
        | NOTICES=$notices xargs -0 /usr/bin/python3 -c '
import json, os, shutil, sys
for path in sys.argv[1:]:
    folder = os.path.dirname(path)
    entries = json.loads(open(path, encoding="utf-8").read(), strict=False)
    names = [path]
    for entry in entries if isinstance(entries, list) else [entries]:
        files = entry.get("LicenseFiles") or entry.get("LicenseFile") or []
        names += [os.path.normpath(os.path.join(folder, f)) for f in ([files] if isinstance(files, str) else files)]
    for name in names:
        os.makedirs(os.path.join(os.environ["NOTICES"], os.path.dirname(name)), exist_ok=True)
        shutil.copyfile(name, os.path.join(os.environ["NOTICES"], name))
')
    cp -r "$src/LICENSES" "$notices/"
    cp "$src/debian/copyright" "$notices/debian-copyright"
    printf '%s\n' "qt6-base $qt_version (Debian), built for $triplet with:" "${qt_options[@]}" > "$notices/build-options.txt"
}
build_qt() {
    build_for_windows qt6-base "$qt_version" "$qt_prefix" "${qt_options[@]}"
}

# Each build is kept under a name of its version and a digest of how it is built, so that a
# change to the recipe builds anew.
recipe_key() { { declare -f build_for_windows; printf '%s\n' "${@:2}"; } | sha256sum | cut -c1-10; }
qt_prefix=$cache/qt6-base-${qt_version#*:}-$triplet-$(recipe_key qt6-base "${qt_options[@]}")
jpeg_prefix=$cache/libjpeg-turbo-${jpeg_version#*:}-$triplet-$(recipe_key libjpeg-turbo "${jpeg_options[@]}")

start=$(date +%s)
build_jpeg
build_qt
echo "== Qt and libjpeg for Windows ready after $(( $(date +%s) - start )) s"

export SLIDEGAME_WINDOWS_PREFIX="$qt_prefix;$jpeg_prefix"
# Builds the game in the tree at $1 and packs it there.
package() {
    (cd "$1" && cmake --preset windows >/dev/null && cmake --build --preset windows \
        && rm -f build/windows/slidegame-*-win64*.{exe,zip} && cd build/windows && cpack >/dev/null)
}
package "$tree"
echo "== packages, $(( $(date +%s) - start )) s after the start:"
packages=(build/windows/slidegame-*-win64-setup.exe build/windows/slidegame-*-win64.zip)
ls -l "${packages[@]}"

# The same commit packs into the same bytes: a second clone, in another folder, packs again.
if [ "$run_tests" -eq 1 ] && [ -d .git ]; then
    if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
        echo "== same bytes from a second clone: not checked, the tree has uncommitted changes"
    else
        second=$(mktemp -d "${TMPDIR:-/tmp}/slidegame-second-clone.XXXXXX")
        trap 'rm -rf "$second"' EXIT
        git clone -q --no-hardlinks "$tree" "$second/tree"
        package "$second/tree"
        differ=0
        for file in "${packages[@]}"; do
            if cmp -s "$file" "$second/tree/$file"; then
                echo "== same bytes from a second clone: $(sha256sum "$file" | cut -c1-16)…  $file"
            else
                echo "== FAIL: $file differs when packed from a second clone in $second/tree"
                differ=1
            fi
        done
        [ "$differ" -eq 0 ] || exit 1
    fi
fi

if [ "$run_tests" -eq 1 ]; then
    # The Wine test reads the game's window with the native build's X11 checker.
    cmake --preset release >/dev/null
    cmake --build --preset release --target smoke_check
    ctest --preset windows
fi
