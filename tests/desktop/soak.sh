#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The スライドゲーム developers
# The frame's soak: every window-manager test RUNS times in the release and the sanitizer builds,
# each round all of them at once beside two busy loops, as a crowded machine runs them. Prints
# the failures per window manager and build; each failure's output is kept in OUTPUT.
# Outside the README's test command (it takes as long as RUNS asks); run it from a tree of its
# own if that tree's builds are to change meanwhile.
# usage: tests/desktop/soak.sh [RUNS (200)] [OUTPUT (build/soak)]
set -uo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-200}
output=${2:-build/soak}
builds=(release asan-ubsan)
managers=(openbox fluxbox icewm metacity mutter kwin xfwm4 gnome-wayland plasma-wayland)

for build in "${builds[@]}"; do
    { cmake --preset "$build" >/dev/null && cmake --build --preset "$build" >/dev/null; } \
        || { echo "soak: the $build build failed"; exit 1; }
done
rm -rf "$output"
mkdir -p "$output/failures"

busy=()
round=()
trap 'kill "${busy[@]}" "${round[@]}" 2>/dev/null; wait 2>/dev/null' EXIT
trap 'exit 1' INT TERM
for _ in 1 2; do
    sh -c 'while :; do :; done' &
    busy+=($!)
done

declare -A failed
for build in "${builds[@]}"; do for wm in "${managers[@]}"; do failed[$build/$wm]=0; done; done
started=$SECONDS
for ((run = 1; run <= runs; run++)); do
    jobs_of_round=() round=()
    for build in "${builds[@]}"; do
        for wm in "${managers[@]}"; do
            log="$output/round.$build.$wm.log"
            ctest --preset "$build" -R "^desktop_window_manager_${wm}\$" --output-on-failure >"$log" 2>&1 &
            jobs_of_round+=("$!|$build|$wm|$log")
            round+=($!)
        done
    done
    for job in "${jobs_of_round[@]}"; do
        IFS='|' read -r pid build wm log <<<"$job"
        wait "$pid" 2>/dev/null
        # Read from ctest's own summary (bash may have forgotten a child's status by now).
        if grep -q '100% tests passed, 0 tests failed out of 1$' "$log"; then
            rm -f "$log"
        else
            failed[$build/$wm]=$((failed[$build/$wm] + 1))
            mv "$log" "$output/failures/$build-$wm-run$run.log"
            echo "soak: run $run: $wm ($build) failed: $(grep -m1 'FAIL\|needs:\|Timeout' "$output/failures/$build-$wm-run$run.log")"
        fi
    done
    [ $((run % 10)) -eq 0 ] && echo "soak: $run of $runs rounds in $((SECONDS - started)) s"
done

echo "soak: $runs runs of each window-manager test per build, all at once beside two busy loops, in $((SECONDS - started)) s"
printf '%-16s' "window manager"; printf '%12s' "${builds[@]}"; echo
total=0
for wm in "${managers[@]}"; do
    printf '%-16s' "$wm"
    for build in "${builds[@]}"; do
        printf '%12s' "${failed[$build/$wm]}/$runs"
        total=$((total + failed[$build/$wm]))
    done
    echo
done
echo "soak: $total failed; their output: $output/failures"
[ $total -eq 0 ]
