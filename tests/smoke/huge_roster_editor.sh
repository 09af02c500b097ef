#!/usr/bin/env bash
# The real program under Xvfb with a roster of 100 MB of racer lines, far beyond any club's. Opened from the
# Racers menu, the editor refuses it at once with a box, holding no copy of it; SIGTERM ends the program
# with status 0, both while the box is shown and when it comes right after the menu command, while the
# editor would be reading; and the roster is left as it was. Bounds only catch hangs.
# Usage: huge_roster_editor.sh PROGRAM_FOLDER
set -euo pipefail
PROGRAM=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
prepare_demo_folder "$PROGRAM" "$work"
roster=$work/Names/Racers_all.txt
# Not a pipe ending in head: under pipefail the writer's SIGPIPE would fail the script.
head -c $((100 * 1024 * 1024)) < <(yes $'1000001 Alexandria Moreau-Lindqvist\r') > "$roster"
before=$(md5sum < "$roster")

unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb
for moment in "box shown" "right after the command"; do
    status=0
    xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
        source "$SMOKE_COMMON"
        start_program "$0"
        # Racers > Racers, by the keyboard.
        xdotool windowfocus "$win"; sleep 0.3
        xdotool key alt+r; sleep 1; xdotool key Return
        if [ "$1" = "box shown" ]; then
            # The refusal is a box with the program title (a hidden window of the program has that name too);
            # the editor reading the whole file never shows it.
            box=
            for i in $(seq 1 300); do
                box=$(xdotool search --onlyvisible --name "^Quorvel690$" 2> /dev/null | head -n 1)
                [ -n "$box" ] && break
                sleep 0.2
            done
            if [ -z "$box" ]; then echo "no box 60 s after Racers > Racers"; kill -9 $pid; exit 1; fi
            peak=$(awk "/^VmHWM:/ { print \$2 }" /proc/$pid/status)
            echo "program peak memory: $((peak / 1024)) MB"
            # One copy of the roster is 100 MB, its lines as list entries several times that. The program
            # itself needs some hundred megabytes.
            if [ "$peak" -gt $((400 * 1024)) ]; then echo "the program read the roster"; kill -9 $pid; exit 1; fi
        fi
        kill -TERM $pid
        if ! wait_for_exit $pid 30 > /dev/null; then
            echo "the program still runs 30 s after SIGTERM"; kill -9 $pid; exit 1
        fi
        wait $pid && exit 0 || { status=$?; echo "the program ended with status $status"; exit 1; }
    ' "$work" "$moment" > "$work/run.log" 2>&1 || status=$?
    # xdotool warns about the focus on a server without a window manager.
    grep -v "XGetInputFocus returned" "$work/run.log" || true
    if [ "$status" != 0 ]; then echo "$moment: failed"; tail -n 20 "$work/program.log"; exit 1; fi
    if [ "$(md5sum < "$roster")" != "$before" ]; then echo "$moment: the roster was changed"; exit 1; fi
    echo "$moment: SIGTERM ended the program, the roster is as it was"
done
