#!/usr/bin/env bash
# End-to-end check of the real program under Xvfb, driven with xdotool: the
# window opens maximized as "Galeplot - UNTITLED" whatever its arguments (Qt's
# own options included), the about box opens from the keyboard (Alt+H, A) and
# closes with Enter, F1 opens the help window, and File, Exit ends the program.
# Usage: shell_e2e.sh PATH/TO/galeplot      (exit 77: the tools are missing)
set -euo pipefail

bin=${1:?usage: shell_e2e.sh PATH/TO/galeplot}
bin=$(readlink -f "$bin")
script=$(readlink -f "$0")

# A server of its own on a free display: xvfb-run -a races with other runs.
source "$(dirname "$script")/xvfb.sh"
begin_window_session xdotool

fail() {
    echo "FAIL: $*"
    [ -n "${shots:-}" ] && import -window root "$shots/failure.png" 2> /dev/null || true
    kill "$pid" 2> /dev/null || true
    exit 1
}

# Waits up to 10 s for a window whose title is exactly $1; prints its id.
wait_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --name "^$1\$" 2> /dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

shots=${SHELL_E2E_SHOTS:-}
# A storm file named on the command line is not opened, and Qt's own options
# change neither the caption nor the size.
printf '\003\000\000\000\000\000\000\000' > given.glw
"$bin" given.glw -qwindowtitle Foo -reverse -qwindowgeometry 300x200+5+5 > app.log 2>&1 &
pid=$!

main=$(wait_window "Galeplot - UNTITLED") || fail "no window titled 'Galeplot - UNTITLED'"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" -eq 1280 ] && [ "$HEIGHT" -ge 1000 ] ||
    fail "the window is ${WIDTH}x${HEIGHT}, not maximized on the 1280x1024 screen"
[ -n "$shots" ] && import -window root "$shots/main.png"

xdotool windowfocus --sync "$main" 2> /dev/null || true
xdotool key alt+h
sleep 0.3
[ -n "$shots" ] && import -window root "$shots/helpmenu.png"
xdotool key a
about=$(wait_window "About Galeplot") || fail "Alt+H, A did not open the about box"
sleep 0.3
[ -n "$shots" ] && import -window root "$shots/about.png"
xdotool windowfocus --sync "$about" 2> /dev/null || true
xdotool key Return
for _ in $(seq 50); do
    xdotool search --name "^About Galeplot\$" > /dev/null 2>&1 || break
    sleep 0.1
done
xdotool search --name "^About Galeplot\$" > /dev/null 2>&1 && fail "Enter did not close the about box"

# F1 opens the help page of the main window; the program still ends with
# File, Exit while the help window stays open.
xdotool windowfocus --sync "$main" 2> /dev/null || true
xdotool key F1
wait_window "Galeplot Help - The Galeplot window" > /dev/null || fail "F1 did not open the help page"
[ -n "$shots" ] && import -window root "$shots/help.png"

xdotool windowfocus --sync "$main" 2> /dev/null || true
xdotool key alt+f
sleep 0.3
xdotool key x
for _ in $(seq 100); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2> /dev/null && fail "File, Exit did not end the program"
wait "$pid" || fail "the program ended with status $?"
echo "PASS: shell end-to-end"
