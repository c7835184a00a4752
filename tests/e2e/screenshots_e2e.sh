#!/usr/bin/env bash
# The README's pictures are what the program shows: tools/make-screenshots is
# run afresh (its own Xvfb, the fonts of tools/install-deps) and every picture
# must match the committed one pixel for pixel, up to a shade of colour.
# After a change that alters them, run tools/make-screenshots and commit them.
# Usage: screenshots_e2e.sh BUILD_DIR      (exit 77: the tools are missing)
set -euo pipefail

build=$(readlink -f "${1:?usage: screenshots_e2e.sh BUILD_DIR}")
top=$(cd "$(dirname "$(readlink -f "$0")")/../.." && pwd)
for tool in Xvfb xdotool import convert compare pdftoppm; do
    command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$top/tools/make-screenshots" --into "$work/fresh" "$build" > "$work/make.log" 2>&1 || {
    cat "$work/make.log"
    echo "FAIL: tools/make-screenshots did not finish"
    exit 1
}
status=0
for committed in "$top"/docs/screenshots/*.png; do
    name=$(basename "$committed")
    fresh="$work/fresh/$name"
    [ -f "$fresh" ] || { echo "FAIL: no fresh $name"; status=1; continue; }
    if [ "$(identify -format '%wx%h' "$committed")" != "$(identify -format '%wx%h' "$fresh")" ]; then
        echo "FAIL: $name is $(identify -format '%wx%h' "$fresh") now, committed $(identify -format '%wx%h' "$committed")"
        status=1
        continue
    fi
    differing=$(compare -metric AE -fuzz 2% "$committed" "$fresh" null: 2>&1 || true)
    if [ "$differing" != 0 ]; then
        echo "FAIL: $differing pixels of $name differ from the program's picture (run tools/make-screenshots)"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "PASS: the README's pictures match the program"
exit "$status"
