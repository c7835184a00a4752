#!/usr/bin/env bash
# End-to-end check of the main window under a real window manager (openbox)
# in Xvfb: the window starts maximized, and a double click on its title bar
# restores it to a normal window whose frame, title bar included, lies on the
# screen. (Without a window manager the window fills the screen by its own
# geometry: shell_e2e.sh checks that.)
# Usage: wm_e2e.sh PATH/TO/galeplot      (exit 77: the tools are missing)
set -euo pipefail

bin=${1:?usage: wm_e2e.sh PATH/TO/galeplot}
bin=$(readlink -f "$bin")
script=$(readlink -f "$0")

# A server of its own on a free display: xvfb-run -a races with other runs.
source "$(dirname "$script")/xvfb.sh"
begin_window_session xdotool xprop xwininfo openbox
shots=${WM_E2E_SHOTS:-}

fail() {
    echo "FAIL: $*"
    [ -n "$shots" ] && import -window root "$shots/wm-failure.png" 2> /dev/null || true
    exit 1
}

start_openbox || fail "openbox did not start"

"$bin" > app.log 2>&1 &
pid=$!
wait_for_main_window || fail "no window titled 'Galeplot - UNTITLED'"
sleep 1

state() { xprop -id "$main" _NET_WM_STATE; }
state | grep -q _NET_WM_STATE_MAXIMIZED_VERT && state | grep -q _NET_WM_STATE_MAXIMIZED_HORZ ||
    fail "the window does not start maximized: $(state)"
[ -n "$shots" ] && import -window root "$shots/wm-maximized.png"

# The top edge of the window's frame, from its position and the frame's extents.
frame_top() {
    local y top
    y=$(xwininfo -id "$main" | sed -n 's/.*Absolute upper-left Y: *//p')
    top=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
    echo $((y - ${top:-0}))
}
title_y=$(($(frame_top) + 6))
xdotool mousemove 640 "$title_y" click --repeat 2 --delay 100 1
for _ in $(seq 50); do
    state | grep -q _NET_WM_STATE_MAXIMIZED_VERT || break
    sleep 0.1
done
sleep 0.5
if state | grep -q _NET_WM_STATE_MAXIMIZED; then
    fail "a double click on the title bar did not restore the window"
fi
[ -n "$shots" ] && import -window root "$shots/wm-restored.png"

top=$(frame_top)
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$top" -ge 0 ] || fail "the restored window's frame starts at y=$top, above the screen"
[ "$HEIGHT" -lt 1000 ] && [ "$WIDTH" -lt 1280 ] ||
    fail "the restored window is ${WIDTH}x${HEIGHT}, as big as the screen"

echo "PASS: maximized under openbox; restored ${WIDTH}x${HEIGHT} with its frame at y=$top"
