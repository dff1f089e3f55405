#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# Every file of the tree states its copyright and licence in the REUSE way.
# usage: reuse_lint.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
# Outside a git checkout (a release tarball, a distribution's build) reuse would count files
# that are not the tree's: it is linted from a copy without any build folder (one with a
# CMakeCache.txt, wherever a packager's tools put it) and without a packager's debian/.
if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    excludes=(--exclude=./build --exclude=./debian --exclude=__pycache__) # the page tests' Python leaves these
    while IFS= read -r cache; do
        excludes+=("--exclude=./${cache#"$source_dir"/}")
    done < <(find "$source_dir" -mindepth 2 -name CMakeCache.txt -printf '%h\n')
    tar -C "$source_dir" "${excludes[@]}" -cf - . | tar -C "$copy" -xf -
    source_dir=$copy
fi
reuse --root "$source_dir" lint
