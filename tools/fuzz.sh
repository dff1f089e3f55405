#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Fuzzes the JPEG decoder with libFuzzer for the given number of seconds, starting from the tile
# pictures and the broken files in tests/fuzz/corpus. libjpeg is built from Debian's source of the
# same version with the fuzzer's coverage and ASan/UBSan, so the search reaches into the library.
# New findings stay in build/fuzz/findings; add a crashing input to tests/fuzz/corpus once fixed.
# usage: tools/fuzz.sh [SECONDS]   (as root: it installs clang and fetches libjpeg's source)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash scripts/setup.sh clang libclang-rt-14-dev dpkg-dev
out=build/fuzz
mkdir -p "$out/corpus" "$out/findings"

if [ ! -f "$out/libjpeg/libjpeg.a" ]; then
    if ! ls "$out"/src/libjpeg-turbo-*/jpeglib.h >/dev/null 2>&1; then
        # Source packages come from the same archives as the binary ones.
        sources=/etc/apt/sources.list.d/debian.sources
        if [ -f "$sources" ] && ! grep -qs '^Types: deb-src' /etc/apt/sources.list.d/*.sources; then
            sed 's/^Types: deb$/Types: deb-src/' "$sources" > /etc/apt/sources.list.d/debian-src.sources
            apt-get update -qq
        fi
        mkdir -p "$out/src"
        (cd "$out/src" && apt-get source -qq libjpeg-turbo)
    fi
    src=$(ls -d "$out"/src/libjpeg-turbo-*/ | head -1)
    CC=clang cmake -S "$src" -B "$out/libjpeg" -G Ninja -DWITH_SIMD=0 -DENABLE_SHARED=0 -DWITH_TURBOJPEG=0 \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" >/dev/null
    cmake --build "$out/libjpeg" --target jpeg-static
fi
src=$(ls -d "$out"/src/libjpeg-turbo-*/ | head -1)

clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$out/libjpeg" -I"$src" -Isrc src/core/JpegDecoder.cpp tests/fuzz/JpegDecoderFuzz.cpp \
    "$out/libjpeg/libjpeg.a" -o "$out/jpeg_fuzz"
"$out/jpeg_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/findings/" "$out/corpus" tests/fuzz/corpus assets/tiles
