#!/usr/bin/env bash
# End-to-end check of the information dialogs in the real program under Xvfb,
# driven with xdotool: a left click on the map opens "Storm Information", a
# record typed there is kept by OK and saved with Ctrl+S through the save
# dialog (checked with galeplot-tool info --json); a right click opens "City
# Information"; Ctrl+K opens "Check List", a ticked item is written to check.lst.
# Usage: dialogs_e2e.sh PATH/TO/galeplot PATH/TO/galeplot-tool   (exit 77: tools missing)
# DIALOGS_E2E_SHOTS=folder keeps screenshots of every step.
set -euo pipefail

bin=${1:?usage: dialogs_e2e.sh PATH/TO/galeplot PATH/TO/galeplot-tool}
tool=${2:?usage: dialogs_e2e.sh PATH/TO/galeplot PATH/TO/galeplot-tool}
bin=$(readlink -f "$bin")
tool=$(readlink -f "$tool")
script=$(readlink -f "$0")

# A server of its own on a free display: xvfb-run -a races with other runs.
source "$(dirname "$script")/xvfb.sh"
begin_window_session xdotool

shots=${DIALOGS_E2E_SHOTS:-}
shot() { [ -n "$shots" ] && import -window root "$shots/$1.png" 2> /dev/null || true; }

fail() {
    echo "FAIL: $*"
    shot failure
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

# Waits up to 5 s for no window titled exactly $1.
wait_gone() {
    for _ in $(seq 50); do
        xdotool search --name "^$1\$" > /dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Types into the box that has the focus (its text is selected, so it is replaced).
type_text() {
    xdotool type --delay 20 "$1"
}

"$bin" > app.log 2>&1 &
pid=$!

main=$(wait_window "Galeplot - UNTITLED") || fail "no main window"
sleep 0.5
shot main

# Left click on the map: the storm information dialog, focus in Latitude.
xdotool mousemove 640 500 click 1
storm=$(wait_window "Storm Information") || fail "a left click did not open Storm Information"
sleep 0.3
xdotool windowfocus --sync "$storm" 2> /dev/null || true
type_text "25.5"
xdotool key Tab
type_text "80.2"
xdotool key Tab
type_text "30"
# Back through Longitude, Latitude and Help to the time box, then the date box.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab
type_text "10:30"
xdotool key shift+Tab
type_text "09/14/95"
shot storm
xdotool key Return
wait_gone "Storm Information" || fail "OK did not close Storm Information"

# The storm is modified now: Ctrl+S asks for a name.
xdotool windowfocus --sync "$main" 2> /dev/null || true
xdotool key ctrl+s
save=$(wait_window "Save As") || fail "Ctrl+S did not open the save dialog"
sleep 0.5
xdotool windowfocus --sync "$save" 2> /dev/null || true
type_text "$PWD/e2e-storm.glw"
shot save
xdotool key Return
wait_gone "Save As" || fail "the save dialog did not close"
for _ in $(seq 50); do
    [ -s e2e-storm.glw ] && break
    sleep 0.1
done
[ -s e2e-storm.glw ] || fail "no storm file was saved"
json=$("$tool" info --json e2e-storm.glw) || fail "galeplot-tool info could not read the saved storm"
compact=$(printf '%s' "$json" | tr -d ' \n')
for field in '"latitudeNorth":25.5' '"longitudeEast":-80.2' '"windSpeed":30' '"dateText":"09/14/95"' \
    '"timeText":"10:30"'; do
    case "$compact" in
    *"$field"*) ;;
    *) fail "the saved storm lacks $field: $json" ;;
    esac
done

# Right click: the city information dialog; Escape closes it.
xdotool mousemove 640 500 click 3
city=$(wait_window "City Information") || fail "a right click did not open City Information"
sleep 0.3
shot city
xdotool windowfocus --sync "$city" 2> /dev/null || true
xdotool key Escape
wait_gone "City Information" || fail "Escape did not close City Information"

# Ctrl+K: the check list, focus on OK; Tab to "Baby Food", tick it, Enter is OK.
xdotool windowfocus --sync "$main" 2> /dev/null || true
xdotool key ctrl+k
check=$(wait_window "Check List") || fail "Ctrl+K did not open Check List"
sleep 0.3
xdotool windowfocus --sync "$check" 2> /dev/null || true
xdotool key Tab space
shot checklist
xdotool key Return
wait_gone "Check List" || fail "Enter did not close Check List"
[ -f check.lst ] || fail "OK did not write check.lst"
first=$(head -n1 check.lst | tr -d '\r')
lines=$(wc -l < check.lst)
[ "$first" = 1 ] && [ "$lines" -eq 35 ] || fail "check.lst is not 35 lines starting with 1: $(cat check.lst)"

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
echo "PASS: dialogs end-to-end"
