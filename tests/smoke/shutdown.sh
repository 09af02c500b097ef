#!/usr/bin/env bash
# Starts the real program under Xvfb, as a user has it (no sound driver chosen), and ends it the way a system
# shut-down or log-out does, with a signal: the program must store the lag mode and the racers record and end.
# Usage: shutdown.sh PROGRAM_FOLDER
set -euo pipefail
PROGRAM=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
prepare_demo_folder "$PROGRAM" "$work"
unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb

for signal in TERM INT HUP; do
    rm -f "$work"/Kv40RaceLag.dat "$work/Racers.dat"
    xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
        source "$SMOKE_COMMON"
        start_program "$0"
        kill -'"$signal"' $pid
        for i in $(seq 1 150); do
            kill -0 $pid 2> /dev/null || break
            sleep 0.1
        done
        if kill -0 $pid 2> /dev/null; then echo "SIG'"$signal"' did not end the program"; kill -9 $pid; exit 1; fi
        wait $pid && status=0 || status=$?
        if [ "$status" != 0 ]; then echo "SIG'"$signal"': the program ended with status $status"; exit 1; fi
    ' "$work"
    # The unload handler wrote both files: the lag mode as one quoted line, and the whole racers record.
    lag=$(cat "$work/Kv40RaceLag.dat" 2> /dev/null || true)
    case "$lag" in
        \"Lag*\"$'\r') ;;
        *) echo "SIG$signal: Kv40RaceLag.dat holds '$lag'"; exit 1 ;;
    esac
    if [ ! -s "$work/Racers.dat" ]; then echo "SIG$signal: Racers.dat was not written"; exit 1; fi
    echo "SIG$signal: ended, both files written"
done
