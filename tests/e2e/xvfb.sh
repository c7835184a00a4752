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

# The start of every window session: skips the test (status 77) when one of
# the tools is missing, makes a private work folder with config/ (the
# profile's folder) and run/ (the current directory), and starts Xvfb. At
# exit the program ($pid) and a window manager ($wm) are killed, the server
# stopped and the folder removed.
# Usage: begin_window_session TOOL...      (sets work)
begin_window_session() {
    local tool
    for tool in Xvfb "$@"; do
        command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    work=$(mktemp -d)
    trap 'kill ${pid:-} ${wm:-} 2> /dev/null || true; stop_xvfb; rm -rf "$work"' EXIT
    mkdir -p "$work/config" "$work/run"
    export XDG_CONFIG_HOME="$work/config"
    unset QT_QPA_PLATFORM
    cd "$work/run"
    start_xvfb "$work"
}

# Waits up to ten seconds for the program's untitled main window; sets main to
# its id. Status 1 when none came.
# Usage: wait_for_main_window
wait_for_main_window() {
    main=""
    for _ in $(seq 100); do
        main=$(xdotool search --name '^Galeplot - UNTITLED$' 2> /dev/null | head -n1 || true)
        [ -n "$main" ] && return 0
        sleep 0.1
    done
    return 1
}

# Starts openbox ($wm, killed at exit) and waits until it looks after the
# display. An openbox that exits before it does is started again, twice at
# most (a loaded machine has seen one go at start-up); status 1 with its log
# on stdout when none came up.
# Usage: start_openbox
start_openbox() {
    local attempt
    for attempt in 1 2 3; do
        openbox --sm-disable >> "$work/openbox.log" 2>&1 &
        wm=$!
        for _ in $(seq 200); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && return 0
            kill -0 "$wm" 2> /dev/null || break
            sleep 0.1
        done
        kill "$wm" 2> /dev/null || true
        wait "$wm" 2> /dev/null || true
        echo "openbox attempt $attempt did not come up" >> "$work/openbox.log"
    done
    cat "$work/openbox.log"
    return 1
}
