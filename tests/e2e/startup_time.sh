#!/usr/bin/env bash
# Start-up time of galeplot under Xvfb: from launching the program to its main
# window on screen and to the first paint of the map in it. Runs RUNS times
# (default 5) and fails when the median time to the painted map exceeds
# LIMIT_MS (default 500).
# Usage: startup_time.sh PATH/TO/galeplot      (exit 77: the tools are missing)
set -euo pipefail

bin=$(readlink -f "${1:?usage: startup_time.sh PATH/TO/galeplot}")
script=$(readlink -f "$0")
top=$(cd "$(dirname "$script")/../.." && pwd)

# A server of its own on a free display: xvfb-run -a races with other runs.
source "$(dirname "$script")/xvfb.sh"
begin_window_session xdotool cc
cp "$top/res/citys.cty" .

runs=${RUNS:-5}
limit=${LIMIT_MS:-500}
now() { date +%s%N; }

# A point of open sea on the map, well inside the maximized window: it is the
# map's dark blue once the first paint has reached the screen.
cc -O2 -o "$work/waitpixel" "$(dirname "$script")/waitpixel.c" -lX11 ||
    { echo "SKIP: cannot build the pixel probe (libx11-dev)"; exit 77; }
sea_x=1100 sea_y=300 sea=000080
shown=() painted=()
for run in $(seq "$runs"); do
    # Nothing of the map there before the program starts.
    start=$(now)
    "$bin" > /dev/null 2>&1 &
    pid=$!
    "$work/waitpixel" $sea_x $sea_y $sea "$start" 10000 > "$work/painted" &
    probe=$!
    until xdotool search --onlyvisible --name '^Galeplot - UNTITLED$' > /dev/null 2>&1; do
        kill -0 "$pid" 2> /dev/null || { echo "FAIL: the program ended"; exit 1; }
        [ $(( ($(now) - start) / 1000000 )) -lt 10000 ] || { echo "FAIL: no window"; exit 1; }
    done
    shown+=($(( ($(now) - start) / 1000000 )))
    wait "$probe" || { echo "FAIL: the map was not painted"; exit 1; }
    painted+=($(cat "$work/painted"))
    kill "$pid"
    wait "$pid" 2> /dev/null || true
    sleep 0.3
done

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }
echo "window shown:  ${shown[*]} ms (median $(median "${shown[@]}") ms)"
echo "map painted:   ${painted[*]} ms (median $(median "${painted[@]}") ms)"
m=$(median "${painted[@]}")
[ "$m" -le "$limit" ] || { echo "FAIL: start-up takes $m ms, more than $limit ms"; exit 1; }
echo "PASS: start-up under $limit ms"
