#!/usr/bin/env bash
# The real program under Xvfb with a racer of a very long name (1 MB) in the roster: a demo race speaks that
# racer's laps, and a SIGTERM in the middle of it still ends the program, with the lag mode and the racers
# record stored. Only a hang fails here; how fast the program ends is measured by bench/exit_time.sh.
# Usage: long_name.sh PROGRAM_FOLDER
set -euo pipefail
PROGRAM=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
prepare_demo_folder "$PROGRAM" "$work"
# The long name is the first demo car's; every accepted lap speaks the name and the lap time.
write_long_name_roster "$PROGRAM" "$work"
sed -i '7s/.*/#TRUE#\r/' "$work/KSSound/KSSounds.dat"
rm -f "$work/Kv40RaceLag.dat" "$work/Racers.dat"
unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb

xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
    source "$SMOKE_COMMON"
    start_program "$0"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1
    # Once the long-named car has crossed, its name is on the race screen and its lap is being spoken; the
    # laps of a one-minute race go on long after. The wait is bounded for a hang only.
    shown=
    deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ] && kill -0 $pid; do
        if long_name_shown $X $Y $WIDTH $HEIGHT; then shown=1; break; fi
        sleep 0.2
    done
    if [ -z "$shown" ]; then echo "the long name did not show on the race screen"; kill $pid; exit 1; fi
    kill -0 $pid
    kill -TERM $pid
    if ! ms=$(wait_for_exit $pid 15); then
        echo "the program still runs 15 s after SIGTERM"; kill -9 $pid; exit 1
    fi
    echo "ended $ms ms after SIGTERM"
    wait $pid && status=0 || status=$?
    if [ "$status" != 0 ]; then echo "the program ended with status $status"; exit 1; fi
' "$work"
lag=$(cat "$work/Kv40RaceLag.dat" 2> /dev/null || true)
case "$lag" in
    \"Lag*\"$'\r') ;;
    *) echo "Kv40RaceLag.dat holds '$lag'"; exit 1 ;;
esac
if [ ! -s "$work/Racers.dat" ]; then echo "Racers.dat was not written"; exit 1; fi
# The racers record holds the long-named car: the race had reached it before the signal.
if ! grep -q 'Alexandria Moreau' "$work/Racers.dat"; then echo "the long-named car never crossed"; exit 1; fi
echo "ended, both files written"
