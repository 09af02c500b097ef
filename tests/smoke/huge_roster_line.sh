#!/usr/bin/env bash
# The real program under Xvfb with a damaged roster: its first line, the first demo car's, holds a name of
# 50 MB. A three-lap demo race still runs to its end and saves its summary, the program holds no copy of the
# huge line (its memory stays far below the line's size in copies), the name in the summary is the start of
# the roster's, and SIGTERM ends the program with status 0. Bounds only catch hangs.
# Usage: huge_roster_line.sh PROGRAM_FOLDER
set -euo pipefail
PROGRAM=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
prepare_demo_folder "$PROGRAM" "$work"
# A lap race of three laps (the first entry of the laps list), saved at its end (Auto Save is the word at
# byte 94 of the settings record; only 1 turns it on).
printf -- '0,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n' > "$work/Kv40RaceFormatSettings.dat"
printf '\001' | dd of="$work/Kv40Settings.dat" bs=1 seek=94 conv=notrunc status=none
{
    printf '1000001 Alexandria '
    # Not a pipe ending in head: under pipefail the writer's SIGPIPE would fail the script.
    head -c $((50 * 1024 * 1024)) < <(yes 'Moreau-Lindqvist' | tr '\n' ' ')
    printf '\r\n'
    cat "$PROGRAM/Names/Racers_all.txt"
} > "$work/Names/Racers_all.txt"

unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb
status=0
xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
    source "$SMOKE_COMMON"
    start_program "$0"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1
    # Three demo laps take some seconds; a frozen race never saves its summary.
    for i in $(seq 1 600); do
        ls "$0"/Data/Sum-*.txt > /dev/null 2>&1 && break
        kill -0 $pid || { echo "the program ended during the race"; exit 1; }
        sleep 0.2
    done
    if ! ls "$0"/Data/Sum-*.txt > /dev/null 2>&1; then
        echo "no summary saved 120 s after Start"; kill -9 $pid; exit 1
    fi
    peak=$(awk "/^VmHWM:/ { print \$2 }" /proc/$pid/status)
    echo "program peak memory: $((peak / 1024)) MB"
    # One copy of the line is 50 MB; holding it in the reader, the table, the race screen and the records
    # took gigabytes. The program itself needs some hundred megabytes.
    if [ "$peak" -gt $((400 * 1024)) ]; then echo "the program held the huge line"; kill -9 $pid; exit 1; fi
    kill -TERM $pid
    for i in $(seq 1 300); do kill -0 $pid 2> /dev/null || break; sleep 0.1; done
    if kill -0 $pid 2> /dev/null; then echo "the program still runs 30 s after SIGTERM"; kill -9 $pid; exit 1; fi
    wait $pid && exit 0 || { status=$?; echo "the program ended with status $status"; exit 1; }
' "$work" > "$work/run.log" 2>&1 || status=$?
# xdotool warns about the focus on a server without a window manager.
grep -v "XGetInputFocus returned" "$work/run.log" || true
test "$status" = 0
summary=$(ls "$work"/Data/Sum-*.txt | head -n 1)
# The long-named car raced under the start of its name (the summary shows 16 characters of it). Which
# laps it drove is the demo's draw: a lap race counts 1 to 3 for every car (its first crossing comes long
# before the leader's third lap, and no car counts past the race laps); whether a lapped car crosses again
# before the race ends is chance, so its lag cell is not checked.
line=$(grep -a "Alexandria" "$summary" || true)
if [ -z "$line" ]; then echo "the long-named car is not in the summary"; cat "$summary"; exit 1; fi
if [ ${#line} -gt 1000 ]; then echo "the summary holds a name of ${#line} bytes"; exit 1; fi
name=$(printf '%s' "$line" | awk -F '\t' '{ sub(/ +$/, "", $2); print $2 }')
roster_name=$(head -c 1000 "$work/Names/Racers_all.txt" | head -n 1 | cut -d ' ' -f 2-)
case "$name" in
    Alexandria*) ;;
    *) echo "the summary names the long-named car '$name'"; exit 1 ;;
esac
case "$roster_name" in
    "$name"*) ;;
    *) echo "the summary names the long-named car '$name', not the start of its roster name"; exit 1 ;;
esac
laps=$(printf '%s' "$line" | awk -F '\t' '{ print $3 }' | tr -d ' ')
case "$laps" in
    1 | 2 | 3) ;;
    *) echo "the long-named car has '$laps' laps in a three-lap race: $line"; exit 1 ;;
esac
echo "the long-named car: $line"
