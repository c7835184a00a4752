#!/usr/bin/env bash
# End-to-end check of the window on a screen of scale factor 2 (QT_SCALE_FACTOR=2
# under Xvfb): the map is drawn at the screen's own device pixels, so a part of it
# on the screenshot is not a pixel-doubled copy of a picture of half the size; and
# the window, on bare X and under openbox, is no wider than the 1280-pixel screen.
# Usage: hidpi_e2e.sh PATH/TO/galeplot      (exit 77: the tools are missing)
set -euo pipefail

bin=${1:?usage: hidpi_e2e.sh PATH/TO/galeplot}
bin=$(readlink -f "$bin")
script=$(readlink -f "$0")

# A server of its own on a free display: xvfb-run -a races with other runs.
source "$(dirname "$script")/xvfb.sh"
begin_window_session xdotool xprop xwininfo openbox import convert compare
cp "$(dirname "$script")/../../res/citys.cty" .

start_window() {
    QT_SCALE_FACTOR=2 "$bin" > app.log 2>&1 &
    pid=$!
    wait_for_main_window || { echo "FAIL: no window titled 'Galeplot - UNTITLED'"; exit 1; }
    sleep 1.5
}
# The window's left and right edges, its frame included, lie on the screen.
on_screen() {
    local x width left right
    x=$(xwininfo -id "$main" | sed -n 's/.*Absolute upper-left X: *//p')
    width=$(xwininfo -id "$main" | sed -n 's/.*Width: *//p')
    left=0 right=0
    if extents=$(xprop -id "$main" _NET_FRAME_EXTENTS 2> /dev/null | grep '='); then
        left=$(echo "$extents" | sed -n 's/.*= *\([0-9]*\),.*/\1/p')
        right=$(echo "$extents" | sed -n 's/.*= *[0-9]*, *\([0-9]*\),.*/\1/p')
    fi
    [ $((x - left)) -ge 0 ] && [ $((x + width + right)) -le 1280 ] ||
        { echo "FAIL: $1: the window spans x=$((x - left))..$((x + width + right)) on a screen of 1280"; exit 1; }
}

start_window
on_screen "bare X"
import -window root "$work/screen.png"
[ -n "${HIDPI_E2E_SHOTS:-}" ] && cp "$work/screen.png" "$HIDPI_E2E_SHOTS/hidpi-screen.png"

# A part of the map with coasts, grid lines and labels, at even device pixels (where the
# client area's units begin). Halved and doubled again pixel for pixel, a blown-up picture
# comes back unchanged; one drawn at the device's resolution does not.
convert "$work/screen.png" -crop 400x300+400+300 +repage "$work/part.png"
convert "$work/part.png" -sample 50% -sample 200% "$work/doubled.png"
differ=$(compare -metric AE "$work/part.png" "$work/doubled.png" null: 2>&1 || true)
colours=$(convert "$work/part.png" -format %k info:)
[ "$colours" -ge 3 ] || { echo "FAIL: the screenshot shows no map ($colours colours)"; exit 1; }
[ "${differ%% *}" -gt 2000 ] ||
    { echo "FAIL: the map looks pixel-doubled ($differ of 120000 pixels differ)"; exit 1; }

# Under a window manager the maximized window, title bar and all, is on the screen too.
kill "$pid"
wait "$pid" 2> /dev/null || true
start_openbox || { echo "FAIL: openbox did not start"; exit 1; }
start_window
on_screen "under openbox"
echo "PASS: $differ of 120000 pixels differ from a pixel-doubled copy; the window fits the screen"
