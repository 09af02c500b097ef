#!/usr/bin/env bash
# Starts the real program under Xvfb, races a three-lap demo race to its end, then opens the lap-times and
# the summary windows from the View Data menu and saves a screenshot of each for a person to look at.
# Usage: results_smoke.sh PROGRAM_FOLDER OUTPUT_PREFIX
set -euo pipefail
PROGRAM=$1
PREFIX=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
prepare_demo_folder "$PROGRAM" "$work"
# A lap race of three laps (the first entry of the laps list), saved at its end (Auto Save is the word at
# byte 94 of the settings record; only 1 turns it on): the box that tells the saved lap file tells that the
# race is over.
printf -- '0,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n' > "$work/Kv40RaceFormatSettings.dat"
printf '\001' | dd of="$work/Kv40Settings.dat" bs=1 seek=94 conv=notrunc status=none

unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb
status=0
xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
    source "$SMOKE_COMMON"
    start_program "$0"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1
    # Three demo laps take some seconds, more on a busy machine; only a frozen race shows no box.
    saved=$(find_window "^File Saved$")
    if [ -z "$saved" ]; then
        echo "no race end: the saved lap file was not told; windows: $(windows_besides)"; kill -9 $pid; exit 1
    fi
    sleep 0.5
    xdotool windowfocus "$saved"; sleep 0.3; xdotool key Return
    for i in $(seq 1 150); do
        [ -z "$(xdotool search --onlyvisible --name "^File Saved$" 2> /dev/null)" ] && break
        sleep 0.2
    done
    if [ -n "$(xdotool search --onlyvisible --name "^File Saved$" 2> /dev/null)" ]; then
        echo "the box of the saved lap file does not close"; kill -9 $pid; exit 1
    fi
    # View Data opens on its first item, Lap Times; the window is modal and Escape closes it.
    xdotool windowfocus "$win"; sleep 0.3
    xdotool key alt+v; sleep 0.5; xdotool key Return
    laps=$(find_window "^Lap Times")
    if [ -z "$laps" ]; then echo "the lap-times window did not open"; kill $pid; exit 1; fi
    sleep 1
    screenshot "$1-laps.png"
    xdotool key Escape; sleep 1
    # The next item is Summary, a window that stays open beside the race window.
    xdotool windowfocus "$win"; sleep 0.3
    xdotool key alt+v; sleep 0.5; xdotool key Down; sleep 0.2; xdotool key Return
    summary=$(find_window "^Summary")
    if [ -z "$summary" ]; then echo "the summary window did not open"; kill $pid; exit 1; fi
    sleep 1
    screenshot "$1-summary.png"
    kill -0 $pid
    kill $pid
    # The folder goes once the program has ended; only a hang fails here.
    if ! wait_for_exit $pid 30 > /dev/null; then echo "the program still runs 30 s after SIGTERM"; kill -9 $pid; exit 1; fi
' "$work" "$PREFIX" > "$work/run.log" 2>&1 || status=$?
# xdotool warns about the focus on a server without a window manager.
grep -v "XGetInputFocus returned" "$work/run.log" || true
test "$status" = 0
test -s "$PREFIX-laps.png"
test -s "$PREFIX-summary.png"
echo "screenshots: $PREFIX-laps.png $PREFIX-summary.png"
