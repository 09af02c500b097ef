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

# Settings: row colours for the fourteen flags, the instant start and demo mode (-1), all else zero.
{
    head -c 28 /dev/zero
    # Fourteen light row colours, each stored as red, green, blue and a zero byte.
    printf '\377\200\200\0\200\377\200\0\220\220\377\0\377\377\200\0\377\200\377\0\200\377\377\0\310\310\310\0'
    printf '\377\240\100\0\300\300\377\0\260\377\260\0\377\340\240\0\377\240\340\0\240\320\377\0\377\320\320\0'
    head -c 8 /dev/zero
    printf '\377\377'
    head -c 6 /dev/zero
    printf '\377\377'
} > "$work/Kv40Settings.dat"
test "$(stat -c %s "$work/Kv40Settings.dat")" = 102
# A one-minute timed race.
printf -- '-1,0,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n' > "$work/Kv40RaceFormatSettings.dat"
printf '"Lag Behind"\r\n' > "$work/Kv40RaceLag.dat"

export SDL_AUDIODRIVER=dummy
# A real window on the X server, whatever the test run sets for the other view tests.
export QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
    "$0/Quorvel690" > "$0/program.log" 2>&1 &
    pid=$!
    # A busy machine may take a while to bring the window up.
    win=
    for i in $(seq 1 300); do
        win=$(xdotool search --name "RcTapNDash" 2> /dev/null | head -n 1)
        [ -n "$win" ] && break
        sleep 0.2
    done
    if [ -z "$win" ]; then
        echo "the main window did not appear"; kill $pid; exit 1
    fi
    sleep 1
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
    CONVERT=convert; [ -x /usr/bin/convert ] && CONVERT=/usr/bin/convert
    xwd -root -silent | $CONVERT xwd:- png:"$2"
    kill -0 $pid
    # CPU time the program used (user + system), for the record.
    read -r -a stat < /proc/$pid/stat
    echo "program CPU: $(( (stat[13] + stat[14]) * 1000 / $(getconf CLK_TCK) )) ms"
    kill $pid
' "$work" "$SECONDS_TO_RUN" "$SHOT"
test -s "$SHOT"
echo "screenshot: $SHOT"
