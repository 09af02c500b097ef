#!/usr/bin/env bash
# The roster a named pipe that nothing writes to: the real program under Xvfb must not wait on it. Its
# window comes up, SIGTERM ends it with status 0 and its files stored, and the pipe is still a pipe.
# Usage: roster_pipe.sh PROGRAM_FOLDER
set -euo pipefail
PROGRAM=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
prepare_demo_folder "$PROGRAM" "$work"
rm -f "$work/Names/Racers_all.txt" "$work/Kv40RaceLag.dat"
mkfifo "$work/Names/Racers_all.txt"
unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb

xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
    source "$SMOKE_COMMON"
    "$0/Quorvel690" > "$0/program.log" 2>&1 &
    pid=$!
    if [ -z "$(find_window "RcTapNDash")" ]; then
        # A program stuck on the pipe takes no signal: it is ended for good.
        echo "the main window did not appear"; tail -n 20 "$0/program.log"; kill -9 $pid; exit 1
    fi
    sleep 1
    kill -TERM $pid
    # Only a hang fails here.
    if ! wait_for_exit $pid 30 > /dev/null; then
        echo "SIGTERM did not end the program"; kill -9 $pid; exit 1
    fi
    status=0; wait $pid || status=$?
    if [ "$status" != 0 ]; then echo "the program ended with status $status"; tail -n 20 "$0/program.log"; exit 1; fi
' "$work"
if [ ! -p "$work/Names/Racers_all.txt" ]; then echo "the roster is no longer a named pipe"; exit 1; fi
if [ ! -s "$work/Kv40RaceLag.dat" ] || [ ! -s "$work/Racers.dat" ]; then
    echo "the lag mode or the racers record was not stored"; exit 1
fi
echo "the window came up beside a roster pipe, SIGTERM ended the program"
