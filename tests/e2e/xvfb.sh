# Sourced by the end-to-end scripts: starts a private Xvfb on a display number
# the server picks itself (-displayfd), so that runs side by side never fight
# over one, and exports DISPLAY. The server ends with the calling script.
# Usage: start_xvfb WORK_FOLDER
start_xvfb() {
    local folder=$1
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$folder/display" \
        > "$folder/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$folder/display" ] && break
        sleep 0.1
    done
    [ -s "$folder/display" ] || { echo "FAIL: Xvfb did not start"; cat "$folder/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n1 "$folder/display")"
}
stop_xvfb() {
    [ -z "${xvfb_pid:-}" ] || kill "$xvfb_pid" 2> /dev/null || true
}
