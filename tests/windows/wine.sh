#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
#
# Runs a Windows program of the cross build under Wine (CMake's cross-compiling emulator), in a
# prefix of its own that later runs reuse; no Mono or Gecko prompts, no host menu entries.
set -euo pipefail
export WINEPREFIX=${SLIDEGAME_WINEPREFIX:-${TMPDIR:-/tmp}/slidegame-wine-$(id -u)}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec wine "$@"
