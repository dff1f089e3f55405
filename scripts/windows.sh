#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# The game for 64-bit Windows, made on Debian 12: installs what is missing, builds Qt and libjpeg
# for MinGW-w64 from Debian's own sources once (kept under ~/.cache/slidegame, keyed by version),
# builds the game with them, packages it as a zip and an NSIS installer, and tests the installer
# and the program under Wine.  --no-test stops after the packages.
# The first run builds Qt: about an hour on two cores.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
run_tests=1
[ "${1:-}" = "--no-test" ] && run_tests=0

bash scripts/setup.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix nsis wine wine64 \
    qt6-base-dev-tools dpkg-dev xz-utils

triplet=x86_64-w64-mingw32
toolchain=$tree/cmake/MinGW-w64.cmake
cache=${SLIDEGAME_CACHE:-$HOME/.cache/slidegame}
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
jpeg_version=$(dpkg-query -W -f='${Version}' libjpeg62-turbo-dev)
qt_prefix=$cache/qt6-base-${qt_version#*:}-$triplet
jpeg_prefix=$cache/libjpeg-turbo-${jpeg_version#*:}-$triplet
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
# given CMake options; a build cut short goes on where it stopped.
build_for_windows() {
    local name=$1 version=$2 prefix=$3 src
    shift 3
    [ -f "$prefix/.complete" ] && return
    echo "== building $name $version for Windows into $prefix"
    src=$(unpack_source "$name" "$version")
    rm -rf "$prefix"
    cmake -S "$src" -B "$src/build-$triplet" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
    cmake --build "$src/build-$triplet" -j "$jobs"
    cmake --install "$src/build-$triplet"
    touch "$prefix/.complete"
    rm -rf "$(dirname "$src")"
}

build_jpeg() {
    build_for_windows libjpeg-turbo "$jpeg_version" "$jpeg_prefix" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF -DWITH_JPEG8=OFF
}

# Only what the game uses: Core, Gui, Widgets, the Windows platform plugin and accessibility.
# Debian's tree lacks the tablet headers; the dynamic OpenGL loader must go with OpenGL;
# Direct2D stays, since Gui links DirectWrite through it. About an hour on two cores.
build_qt() {
    build_for_windows qt6-base "$qt_version" "$qt_prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
        -DQT_BUILD_BENCHMARKS=OFF -DQT_GENERATE_SBOM=OFF \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF \
        -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_opengles2=OFF -DFEATURE_vulkan=OFF \
        -DFEATURE_tabletevent=OFF -DFEATURE_accessibility=ON \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_sql_sqlite=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_doubleconversion=OFF
}

start=$(date +%s)
build_jpeg
build_qt
echo "== Qt and libjpeg for Windows ready after $(( $(date +%s) - start )) s"

export SLIDEGAME_WINDOWS_PREFIX="$qt_prefix;$jpeg_prefix"
cmake --preset windows >/dev/null
cmake --build --preset windows
rm -f build/windows/slidegame-*-win64*.{exe,zip}
(cd build/windows && cpack)
echo "== packages, $(( $(date +%s) - start )) s after the start:"
ls -l build/windows/slidegame-*-win64-setup.exe build/windows/slidegame-*-win64.zip

if [ "$run_tests" -eq 1 ]; then
    # The Wine test reads the game's window with the native build's X11 checker.
    cmake --preset release >/dev/null
    cmake --build --preset release --target smoke_check
    ctest --preset windows
fi
