# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# Sourced by the scripts that build from Debian's source packages: as_root, and source_lists,
# which adds the source twins of the configured archive's lists when apt-get source has none.

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# apt-get source needs the archive's source lists; a new machine has only the binary ones.
# Each list it writes to /etc/apt is named on standard error.
source_lists() {
    apt-cache showsrc "$1" 2>/dev/null | grep -q "^Package: $1" && return
    echo "== apt-get source needs the archive's source lists; adding them to /etc/apt:" >&2
    local file target
    for file in /etc/apt/sources.list.d/*.sources; do
        [ -e "$file" ] && grep -q '^Types:.*\bdeb\b' "$file" || continue
        target=/etc/apt/sources.list.d/$(basename "$file" .sources)-src.sources
        sed 's/^Types:.*/Types: deb-src/' "$file" | as_root tee "$target" >/dev/null
        echo "   $target (deb-src beside $file)" >&2
    done
    if [ -s /etc/apt/sources.list ] && grep -q '^deb ' /etc/apt/sources.list; then
        target=/etc/apt/sources.list.d/slidegame-src.list
        sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list | as_root tee "$target" >/dev/null
        echo "   $target (deb-src beside /etc/apt/sources.list)" >&2
    fi
    as_root apt-get update >&2
}
