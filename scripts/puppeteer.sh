#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# puppeteer-core, which drives Firefox over WebDriver BiDi in the page's tests, at one pinned
# version in the user's cache (outside the tree; nothing of it is built into the game). Prints
# nothing when it is there already.
set -euo pipefail
version=24.43.1
home=${SLIDEGAME_PUPPETEER_HOME:-$HOME/.cache/slidegame/puppeteer-core-$version}
[ -f "$home/node_modules/puppeteer-core/package.json" ] && exit 0
mkdir -p "$home"
echo '{ "private": true }' >"$home/package.json"
# The system's certificate authorities, which Debian's node does not read by itself: a machine
# whose traffic passes a proxy of its own trusts that proxy there.
if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
    export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
fi
# Its install scripts fetch browsers; the tests use Debian's Firefox ESR.
npm install --prefix "$home" --no-save --ignore-scripts --no-audit --no-fund "puppeteer-core@$version"
