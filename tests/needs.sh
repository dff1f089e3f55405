#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Runs a system test once what it needs is on the machine; says what is missing otherwise. A need
# that is absent skips the test (status 77), or fails it where SLIDEGAME_REQUIRE_TEST_TOOLS=1 (the
# README's test command: there every test must run). tests/SystemTest.cmake passes each test's
# needs, as the test declares them where it is added.
# usage: needs.sh NEED[,NEED…] COMMAND [ARGS…]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
needs=$1
shift

# Each need: how it is seen on the machine, and the Debian packages that bring it.
have_commands() { local tool; for tool in "$@"; do command -v "$tool" >/dev/null || return 1; done; }
have_python_modules() { /usr/bin/python3 -c "import $1" 2>/dev/null; }
lacks() { echo "$*"; return 1; }
check() { # need → status 0 when present; prints the packages that bring it otherwise
    case $1 in
        # Each test's X server is walled off in namespaces of its own (isolated.sh): root, or
        # user namespaces, and iproute2 to bring up the loopback device there.
        x-server) { have_commands Xvfb xauth ip && "$here/isolated.sh" --can 2>/dev/null; } \
                      || lacks "xvfb xauth iproute2, and the right to make namespaces (root or user namespaces)" ;;
        x-tools) have_commands xdotool xprop xwininfo wmctrl || lacks "xdotool x11-utils wmctrl" ;;
        # KWin without its Breeze decoration places windows elsewhere than a player's KWin does.
        window-manager:kwin) { have_commands kwin_x11 && ls /usr/lib/*/qt5/plugins/org.kde.kdecoration2/breezedecoration.so >/dev/null 2>&1; } \
                                 || lacks "kwin-x11 breeze" ;;
        window-manager:plasma-wayland) have_commands kwin_wayland kwin_wayland_wrapper Xwayland || lacks "kwin-wayland xwayland" ;;
        window-manager:gnome-wayland) have_commands mutter Xwayland dbus-run-session || lacks "mutter xwayland dbus" ;;
        window-manager:*) have_commands "${1#window-manager:}" || lacks "${1#window-manager:}" ;;
        session-bus) have_commands dbus-daemon dbus-run-session || lacks "dbus" ;;
        accessibility-bus) { [ -x /usr/libexec/at-spi-bus-launcher ] && have_python_modules pyatspi; } || lacks "at-spi2-core python3-pyatspi" ;;
        weston) { have_commands weston && ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; } \
                    || lacks "weston qt6-wayland" ;;
        japanese-font) [ -n "$(fc-list :lang=ja family 2>/dev/null)" ] || lacks "fonts-vlgothic" ;;
        dejavu-fonts) [ -f /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf ] || lacks "fonts-dejavu-core" ;;
        mingw) have_commands x86_64-w64-mingw32-g++ x86_64-w64-mingw32-windres \
                   || lacks "g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64" ;;
        packaging) have_commands desktop-file-validate appstreamcli lintian dpkg-deb dpkg-shlibdeps cpack file \
                       || lacks "desktop-file-utils appstream dpkg-dev lintian file cmake" ;;
        reuse) have_commands reuse || lacks "reuse" ;;
        web-driver) { have_python_modules selenium && have_python_modules PIL; } || lacks "python3-selenium python3-pil" ;;
        browser:chromium) have_commands /usr/bin/chromium /usr/bin/chromedriver || lacks "chromium chromium-driver" ;;
        browser:firefox) { have_commands /usr/bin/firefox-esr node && [ -d "${PUPPETEER:-/nonexistent}" ]; } \
                             || lacks "firefox-esr nodejs, and puppeteer-core (scripts/puppeteer.sh)" ;;
        browser:webkit) { have_commands /usr/bin/WebKitWebDriver && ls /usr/lib/*/webkit2gtk-4.*/MiniBrowser >/dev/null 2>&1; } \
                            || lacks "webkit2gtk-driver" ;;
        *) echo "?"; return 2 ;;
    esac
}

missing=()
IFS=, read -ra wanted <<<"$needs"
for need in "${wanted[@]}"; do
    packages=$(check "$need") && continue
    [ "$packages" = "?" ] && { echo "needs: FAIL, '$need' is no need this script knows"; exit 2; }
    missing+=("$need ($packages)")
done
if [ ${#missing[@]} -gt 0 ]; then
    list=$(printf '%s; ' "${missing[@]}")
    if [ "${SLIDEGAME_REQUIRE_TEST_TOOLS:-0}" = 1 ]; then
        echo "needs: FAIL, this machine lacks ${list%; } (scripts/setup.sh installs them)"
        exit 1
    fi
    echo "needs: skipped, this machine lacks ${list%; } (scripts/setup.sh installs them)"
    exit 77
fi
exec "$@"
