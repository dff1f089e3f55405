#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# Installs what is missing, builds the release and the Debian package, reproducibly: times from
# the last commit (SOURCE_DATE_EPOCH), fixed modes whatever the umask, no path of the checkout
# in the binaries. Two clones of one commit give byte-identical packages. Prints the package.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if git rev-parse --git-dir >/dev/null 2>&1; then
        SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
    else # a tree without its history: the date of the newest release in the changelog
        SOURCE_DATE_EPOCH=$(date -d "$(sed -n 's/^ -- .*>  //p' data/changelog.in | head -1)" +%s)
    fi
fi
export SOURCE_DATE_EPOCH
# Qt's resource compiler records file times unless told this one.
export QT_RCC_SOURCE_DATE_OVERRIDE=$SOURCE_DATE_EPOCH
umask 022

cmake --preset release >/dev/null
cmake --build --preset release --target slidegame compressed_docs
rm -f build/release/slidegame_*.deb
(cd build/release && cpack -G DEB >/dev/null)
ls "$PWD"/build/release/slidegame_*.deb
