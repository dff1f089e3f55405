#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# makensis building a 64-bit Unicode installer: the script CPack writes asks for neither, and a
# 32-bit ANSI one could not name the Japanese shortcut, nor run where only 64-bit programs do.
exec makensis "-XTarget amd64-unicode" "$@"
