#!/usr/bin/env bash
# A whole session of the real program under a memory checker: open a storm,
# step through it, animate it, open and cancel each dialog, the help and the
# about box, print to a PDF file, print preview, exit. The program
# is either a sanitizer build (LeakSanitizer reports at exit) or, with
# --valgrind, any build run under valgrind's memcheck. Fails on any report.
#
# Usage: session_leaks.sh [--valgrind] PATH/TO/galeplot PATH/TO/galeplot-tool
#        (exit 77: Xvfb or xdotool missing)
set -euo pipefail

valgrind=0
if [ "${1:-}" = --valgrind ]; then
    valgrind=1
    shift
fi
bin=$(readlink -f "${1:?usage: session_leaks.sh [--valgrind] galeplot galeplot-tool}")
tool=$(readlink -f "${2:?usage: session_leaks.sh [--valgrind] galeplot galeplot-tool}")
script=$(readlink -f "$0")
top=$(cd "$(dirname "$script")/../.." && pwd)

for t in Xvfb xdotool; do
    command -v "$t" > /dev/null || { echo "SKIP: $t is not installed"; exit 77; }
done
[ $valgrind -eq 0 ] || command -v valgrind > /dev/null || { echo "SKIP: no valgrind"; exit 77; }
work=$(mktemp -d)
# A server of its own on a free display: xvfb-run -a races with other runs.
source "$(dirname "$script")/xvfb.sh"
trap 'kill "${pid:-}" 2> /dev/null || true; stop_xvfb; rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/run"
cp "$top/res/citys.cty" "$work/run/"
"$tool" convert "$top/tests/fixtures/tracks/andrew1992.hurdat2" -o "$work/run/andrew.glw" > /dev/null
# The print dialog proposes print.pdf in the home folder.
export HOME="$work/run" XDG_CONFIG_HOME="$work/config"
SESSION_VALGRIND=$valgrind
unset QT_QPA_PLATFORM
cd "$work/run"
start_xvfb "$work"

trap 'echo "FAIL: the session stopped at line $LINENO"' ERR

# Slow under a checker: every wait is generous.
scale=1
[ "$SESSION_VALGRIND" = 1 ] && scale=10

fail() {
    echo "FAIL: $*"
    kill "$pid" 2> /dev/null || true
    # The program's first words, memcheck's first faults, then the end of the
    # log with its summary.
    grep -v "^==" session.log | head -n 5 || true
    grep -E -A25 "^==[0-9]+== (Invalid|Conditional|Syscall|Use of|Mismatched)" session.log |
        head -n 120 || true
    tail -n 50 session.log
    exit 1
}

wait_window() {
    local id
    for _ in $(seq $((100 * scale))); do
        id=$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

wait_gone() {
    for _ in $(seq $((50 * scale))); do
        xdotool search --onlyvisible --name "$1" > /dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

key() {
    xdotool windowfocus --sync "$1" 2> /dev/null || true
    xdotool key "$2"
    sleep "0.$((2 * scale))" 2> /dev/null || sleep 2
}

if [ "$SESSION_VALGRIND" = 1 ]; then
    # No OpenGL and no compiled regular expressions: code generated at run
    # time (the software renderer's, PCRE2's JIT) is beyond memcheck's view.
    QT_XCB_GL_INTEGRATION=none QT_ENABLE_REGEXP_JIT=0 valgrind --tool=memcheck --leak-check=full \
        --errors-for-leak-kinds=definite --suppressions="$top/tests/valgrind.supp" \
        --error-exitcode=23 --num-callers=30 --child-silent-after-fork=yes \
        "$bin" > session.log 2>&1 &
else
    ASAN_OPTIONS=detect_leaks=1:exitcode=23 \
        LSAN_OPTIONS=exitcode=23:suppressions="$top/tests/lsan.supp" "$bin" > session.log 2>&1 &
fi
pid=$!

main=$(wait_window "^Galeplot - UNTITLED\$") || fail "the main window did not appear"
sleep 0.5
key "$main" ctrl+o
open=$(wait_window "^Open") || fail "no open dialog"
sleep 0.5
xdotool windowfocus --sync "$open" 2> /dev/null || true
xdotool type --delay 20 "$PWD/andrew.glw"
xdotool key Return
main=$(wait_window "^Galeplot - andrew.glw\$") || fail "the storm did not open"

for k in Home Right Right End Left; do
    key "$main" "$k"
done
key "$main" ctrl+a
sleep $((5 * scale)) # twelve reports, 300 ms each

for dialog in "ctrl+i:Storm Information" "ctrl+t:City Information" "ctrl+k:Check List"; do
    id=$(key "$main" "${dialog%%:*}"; wait_window "^${dialog#*:}\$") ||
        fail "${dialog%%:*} did not open ${dialog#*:}"
    key "$id" Escape
    wait_gone "^${dialog#*:}\$" || fail "Escape did not close ${dialog#*:}"
done

key "$main" F1
help=$(wait_window "^Galeplot Help") || fail "F1 did not open the help"
# The help window's Close button sits at its top right.
eval "$(xdotool getwindowgeometry --shell "$help")"
xdotool mousemove --window "$help" $((WIDTH - 50)) 20 click 1
wait_gone "^Galeplot Help" || fail "Close did not close the help"

key "$main" alt+h
xdotool key a
about=$(wait_window "^About Galeplot\$") || fail "Alt+H, A did not open the about box"
key "$about" Return
wait_gone "^About Galeplot\$" || fail "Enter did not close the about box"

# With no printer installed the print dialog offers a PDF file, print.pdf.
key "$main" ctrl+p
print=$(wait_window "^Print\$") || fail "Ctrl+P did not open the print dialog"
key "$print" Return
for _ in $(seq $((100 * scale))); do
    [ -s print.pdf ] && break
    sleep 0.1
done
[ -s print.pdf ] || fail "printing wrote no PDF"

key "$main" alt+f
xdotool key v
preview=$(wait_window "^Print Preview\$") || fail "File, Print Preview did not open"
key "$preview" Escape
wait_gone "^Print Preview\$" || fail "Escape did not close the preview"

key "$main" alt+f
xdotool key x
for _ in $(seq $((100 * scale))); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2> /dev/null && fail "File, Exit did not end the program"
status=0
wait "$pid" || status=$?
if [ $status -ne 0 ] || grep -Eq "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|definitely lost: [1-9]" session.log; then
    fail "the checker found faults (exit status $status)"
fi
echo "PASS: session without memory faults"
