#!/usr/bin/env bash
# Fuzzes the JPEG decoder with libFuzzer (clang, ASan, UBSan) for the given number of seconds,
# starting from the tile pictures and the broken files in tests/fuzz/corpus.
# New findings stay in build/fuzz/; add a crashing input to tests/fuzz/corpus once it is fixed.
# usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash scripts/setup.sh clang libclang-rt-14-dev
mkdir -p build/fuzz/corpus build/fuzz/findings
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -Isrc \
    src/core/JpegDecoder.cpp tests/fuzz/JpegDecoderFuzz.cpp -ljpeg -o build/fuzz/jpeg_fuzz
build/fuzz/jpeg_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix=build/fuzz/findings/ build/fuzz/corpus tests/fuzz/corpus assets/tiles
