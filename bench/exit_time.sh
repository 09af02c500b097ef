#!/usr/bin/env bash
# How long the real program takes to end on SIGTERM (a log-out or system shut-down) in the middle of a demo
# race with spoken laps, with the shipped roster and with a racer of a 1 MB name in it. The goal is an exit
# within 2 s of the signal, files stored; the tests only bound a hang, so this is where the goal is kept.
# Builds nothing: it runs copies of an assembled program folder under Xvfb, with the sound start-up a user
# has (no SDL_AUDIODRIVER set). Prints each exit time and the slowest against the goal.
# Usage: exit_time.sh [PROGRAM_FOLDER]   (default build/program of the source tree)
# RUNS (3) sets the runs of each roster.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
PROGRAM=${1:-$here/../build/program}
RUNS=${RUNS:-3}
GOAL_MS=2000
if [ ! -x "$PROGRAM/Quorvel690" ]; then
    echo "no program in $PROGRAM: build it first"; exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SMOKE_COMMON="$here/../tests/smoke/smoke_common.sh"
source "$SMOKE_COMMON"
unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb

slowest=0
for roster in shipped long-name; do
    for run in $(seq 1 "$RUNS"); do
        rm -rf "$work/program"
        mkdir "$work/program"
        prepare_demo_folder "$PROGRAM" "$work/program"
        [ "$roster" = long-name ] && write_long_name_roster "$PROGRAM" "$work/program"
        # Every accepted lap speaks the name and the lap time.
        sed -i '7s/.*/#TRUE#\r/' "$work/program/KSSound/KSSounds.dat"
        rm -f "$work/program/Kv40RaceLag.dat" "$work/program/Racers.dat"
        ms=$(xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
            source "$SMOKE_COMMON"
            start_program "$0" > /dev/null
            eval "$(xdotool getwindowgeometry --shell "$win")"
            xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1
            # A few demo laps, spoken.
            sleep 5
            kill -TERM $pid
            if ! wait_for_exit $pid 60; then kill -9 $pid; echo hang; fi
        ' "$work/program") || true
        stored=stored
        [ -s "$work/program/Kv40RaceLag.dat" ] && [ -s "$work/program/Racers.dat" ] || stored="NOT stored"
        if [ -z "$ms" ]; then
            echo "$roster roster, run $run: the program did not start"; exit 1
        elif [ "$ms" = hang ]; then
            echo "$roster roster, run $run: still running 60 s after SIGTERM, killed"
            ms=60000
        else
            echo "$roster roster, run $run: ended $ms ms after SIGTERM, files $stored"
        fi
        [ "$ms" -gt "$slowest" ] && slowest=$ms
    done
done
if [ "$slowest" -le "$GOAL_MS" ]; then verdict="within"; else verdict="OVER"; fi
echo "slowest exit: $slowest ms, $verdict the goal of $GOAL_MS ms"
