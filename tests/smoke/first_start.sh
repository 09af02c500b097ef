#!/usr/bin/env bash
# A new user's first start: the program folder as the build ships it, no sound driver chosen, a real X
# server. The program must start without any box besides the notice about a missing sound device, and
# its race screen is saved for a look at the headers.
# Usage: first_start.sh PROGRAM_FOLDER OUTPUT_PNG
set -euo pipefail
PROGRAM=$1
SHOT=$2

# The folder for the serial port links is there to put a link into.
if [ ! -d "$PROGRAM/ports" ]; then echo "the program folder has no ports/ folder"; exit 1; fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$PROGRAM/." "$work/"
# What only the program writes while it runs is not part of a new folder.
rm -f "$work/Racers.dat" "$work/Kv40SpeedMultiplier.dat" "$work/program.log"

export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
unset SDL_AUDIODRIVER QT_QPA_PLATFORM
xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
    source "$SMOKE_COMMON"
    start_program "$0"
    sleep 2
    # Without a timing interface the start-up searches the ports, which shows its progress window.
    others=$(windows_besides "Auto Search")
    if [ -n "$others" ]; then
        echo "windows besides the race window at the first start:"; echo "$others"; kill $pid; exit 1
    fi
    screenshot "$1"
    kill -0 $pid
    # Ended while the start-up still searches for the interface or shows its box, the program stores its
    # files and ends.
    kill $pid
    # The folder goes once the program has ended; only a hang fails here.
    if ! wait_for_exit $pid 30 > /dev/null; then echo "the program still runs 30 s after SIGTERM"; kill -9 $pid; exit 1; fi
    status=0; wait $pid || status=$?
    [ $status = 0 ] || { echo "exit status $status"; exit 1; }
    test -s "$0/Kv40RaceLag.dat" && test -s "$0/Racers.dat"
' "$work" "$SHOT"
test -s "$SHOT"
echo "screenshot: $SHOT"
