#!/usr/bin/env bash
# How much of a core the real program uses under Xvfb: idle after start-up, and during a 14-car demo race.
# Builds nothing: it runs a copy of an assembled program folder, with the sound start-up a user has (no
# SDL_AUDIODRIVER set). Prints the CPU time (user + system, all threads) as percent of one core, and how
# often the program's threads woke up.
# Usage: cpu_idle_race.sh [PROGRAM_FOLDER]   (default build/program of the source tree)
# IDLE_SECONDS (30) and RACE_SECONDS (60) set the two measuring times; the race runs 2 minutes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
PROGRAM=${1:-$here/../build/program}
IDLE_SECONDS=${IDLE_SECONDS:-30}
RACE_SECONDS=${RACE_SECONDS:-60}
if [ ! -x "$PROGRAM/Quorvel690" ]; then
    echo "no program in $PROGRAM: build it first"; exit 1
fi
if [ "$RACE_SECONDS" -gt 110 ]; then
    echo "RACE_SECONDS must stay inside the 2-minute race"; exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SMOKE_COMMON="$here/../tests/smoke/smoke_common.sh"
source "$SMOKE_COMMON"
mkdir "$work/program"
prepare_demo_folder "$PROGRAM" "$work/program"
# A 2-minute timed race (the second entry of the minutes list): it is still running when measuring ends.
printf -- '-1,1,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n' > "$work/program/Kv40RaceFormatSettings.dat"

unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb
export IDLE_SECONDS RACE_SECONDS
xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
    source "$SMOKE_COMMON"
    # CPU ticks (user + system) of the whole process, threads that ended included.
    cpu_ticks() { local s; read -r -a s < /proc/$pid/stat; echo $((s[13] + s[14])); }
    # Voluntary context switches of each live thread ("thread count" lines): each is a thread going back
    # to sleep after a wake-up.
    switches() {
        local t
        for t in /proc/$pid/task/*; do
            echo "${t##*/} $(awk "/^voluntary_ctxt_switches/ { print \$2 }" $t/status 2> /dev/null)"
        done
    }
    # Wake-ups between two lists of switches: threads that ended in between are not counted.
    wakeups() {
        awk "NR == FNR { before[\$1] = \$2; next } { n += \$2 - before[\$1] } END { print n + 0 }" "$1" "$2"
    }
    # measure NAME SECONDS: prints the share of a core and the wake-ups per second over that time.
    measure() {
        local t0 s0 t1 s1
        t0=$(cpu_ticks); switches > "$0/switches.0"; s0=$(date +%s%N)
        sleep "$2"
        t1=$(cpu_ticks); switches > "$0/switches.1"; s1=$(date +%s%N)
        kill -0 $pid
        awk -v name="$1" -v ticks=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v ns=$((s1 - s0)) \
            -v wake="$(wakeups "$0/switches.0" "$0/switches.1")" -v threads="$(ls /proc/$pid/task | wc -l)" "BEGIN {
                s = ns / 1e9
                printf \"%-5s %6.3f %% of a core (%d ticks of 1/%d s in %.1f s), %.1f wake-ups/s, %d threads\n\",
                    name, 100 * ticks / hz / s, ticks, hz, s, wake / s, threads
            }"
    }
    start_program "$0/program"
    # Let start-up settle (the notice about a missing sound device, the first paints, the sounds loaded
    # at start-up).
    sleep 8
    measure idle "$IDLE_SECONDS"
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1
    # The first laps of all fourteen cars.
    sleep 5
    measure race "$RACE_SECONDS"
    others=$(windows_besides)
    if [ -n "$others" ]; then echo "windows besides the race window:"; echo "$others"; fi
    kill $pid
' "$work"
