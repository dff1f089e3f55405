#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Installs the Debian 12 packages that building, running and testing the game need.
# As root it installs them; otherwise through sudo, or it prints the command to run.
# usage: setup.sh [play|web|all] [PACKAGE…]: what playing needs (build and start the desktop
# game), what the browser page needs (build and test it), or everything the tests need (the
# default). Extra package names given after it are installed too.
set -euo pipefail

play=(cmake ninja-build g++ pkg-config qt6-base-dev libxcb1-dev libjpeg62-turbo-dev libgtest-dev
      fonts-vlgothic fonts-dejavu-core)
web=(cmake ninja-build googletest emscripten binaryen nodejs node-acorn
     chromium chromium-driver firefox-esr webkit2gtk-driver xvfb xauth iproute2
     python3-selenium python3-pil fonts-vlgothic fonts-dejavu-core)
# Firefox is driven by npm's puppeteer-core. Some machines' node carries its own npm, which
# Debian's npm package conflicts with: that package only where npm is missing.
command -v npm >/dev/null || web+=(npm)
group=all
case "${1:-}" in
    play|web|all) group=$1; shift ;;
esac
case "$group" in
    play) packages=("${play[@]}") ;;
    web) packages=("${web[@]}") ;;
    all) packages=("${play[@]}" "${web[@]}"
                   xvfb xauth iproute2 libx11-dev openbox fluxbox icewm metacity mutter kwin-x11 breeze xfwm4 kwin-wayland xwayland wmctrl x11-utils xdotool dbus at-spi2-core python3-pyatspi
                   weston qt6-wayland g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
                   desktop-file-utils appstream appstream-compose dpkg-dev file lintian binutils reuse git) ;;
esac
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    install=(apt-get install -y --no-install-recommends "${missing[@]}")
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get update
        DEBIAN_FRONTEND=noninteractive "${install[@]}"
    elif command -v sudo >/dev/null; then
        sudo env DEBIAN_FRONTEND=noninteractive apt-get update
        sudo env DEBIAN_FRONTEND=noninteractive "${install[@]}"
    else
        echo "Missing packages. As root, run: apt-get update && ${install[*]}" >&2
        exit 1
    fi
fi
if [ "$group" != play ]; then
    bash "$(dirname "$0")/puppeteer.sh"
fi
