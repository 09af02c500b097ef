#!/usr/bin/env bash
# Starts the real program under Xvfb on a copy of the program folder in demo mode with the instant start,
# presses Start, lets the race run a few seconds and saves a screenshot of the race screen.
# Usage: smoke.sh PROGRAM_FOLDER OUTPUT_PNG [SECONDS]
set -euo pipefail
PROGRAM=$1
SHOT=$2
SECONDS_TO_RUN=${3:-6}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
prepare_demo_folder "$PROGRAM" "$work"

# The sound start-up a user has: no driver chosen. On a machine without a sound device the program tells the
# operator once, in a box that stops nothing, and races silently.
unset SDL_AUDIODRIVER
# A real window on the X server, whatever the test run sets for the other view tests.
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
    source "$SMOKE_COMMON"
    start_program "$0"
    # The caption names the timed race read from the race-format file.
    title=$(xdotool getwindowname "$win")
    case "$title" in
        *"seconds delay before Formula 1 start"*) ;;
        *) echo "unexpected window caption: $title"; kill $pid; exit 1 ;;
    esac
    # Press Start: it holds the focus; a click on it works without a window manager too.
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1
    sleep "$1"
    # No message box came up during the race: besides the race window, at most the notice about the sound.
    others=$(windows_besides)
    if [ -n "$others" ]; then
        echo "windows besides the race window during the race:"; echo "$others"; kill $pid; exit 1
    fi
    screenshot "$2"
    kill -0 $pid
    # CPU time the program used (user + system), for the record.
    read -r -a stat < /proc/$pid/stat
    echo "program CPU: $(( (stat[13] + stat[14]) * 1000 / $(getconf CLK_TCK) )) ms"
    kill $pid
    # The folder goes once the program has ended; only a hang fails here.
    if ! wait_for_exit $pid 30 > /dev/null; then echo "the program still runs 30 s after SIGTERM"; kill -9 $pid; exit 1; fi
' "$work" "$SECONDS_TO_RUN" "$SHOT"
test -s "$SHOT"
echo "screenshot: $SHOT"
