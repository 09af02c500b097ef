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
cp -r "$PROGRAM/." "$work/"
rm -f "$work"/Kv40*.dat "$work/Racers.dat"

# Settings: a zero record with the instant start (offset 92) and demo mode (offset 100) set to -1.
{
    head -c 92 /dev/zero
    printf '\377\377'
    head -c 6 /dev/zero
    printf '\377\377'
} > "$work/Kv40Settings.dat"
# A one-minute timed race.
printf -- '-1,0,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n' > "$work/Kv40RaceFormatSettings.dat"
printf '"Lag Behind"\r\n' > "$work/Kv40RaceLag.dat"

export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
    "$0/Quorvel690" > "$0/program.log" 2>&1 &
    pid=$!
    for i in $(seq 1 50); do
        xdotool search --name "RcTapNDash" > /dev/null 2>&1 && break
        sleep 0.2
    done
    sleep 1
    win=$(xdotool search --name "RcTapNDash" | head -n 1)
    # Press Start: it holds the focus; a click on it works without a window manager too.
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1
    sleep "$1"
    CONVERT=convert; [ -x /usr/bin/convert ] && CONVERT=/usr/bin/convert
    xwd -root -silent | $CONVERT xwd:- png:"$2"
    kill -0 $pid
    kill $pid
' "$work" "$SECONDS_TO_RUN" "$SHOT"
test -s "$SHOT"
echo "screenshot: $SHOT"
