#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# makensis building a Unicode installer: the script CPack writes does not ask for one, and an
# ANSI installer cannot name the Japanese shortcut.
exec makensis "-XUnicode true" "$@"
