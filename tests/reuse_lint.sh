#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# Every file of the tree states its copyright and licence in the REUSE way.
# usage: reuse_lint.sh SOURCE_DIR
set -uo pipefail
source_dir=$1
command -v reuse >/dev/null || { echo "reuse_lint: skipped, reuse is missing (scripts/setup.sh installs it)"; exit 77; }
# Outside a git checkout (a release tarball) reuse would count the build's own files too: the
# tree is linted from a copy without its build folder.
if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$copy" -xf -
    source_dir=$copy
fi
reuse --root "$source_dir" lint
