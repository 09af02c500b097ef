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

# The steps run inside the X server's session; the measuring is done from outside the program, from /proc.
cat > "$work/inside.sh" << 'INSIDE'
source "$SMOKE_COMMON"
work=$1
# CPU ticks (user + system) of the whole process, threads that ended included.
cpu_ticks() { local s; read -r -a s < /proc/$pid/stat; echo $((s[13] + s[14])); }
# One line per live thread: id, name, nanoseconds on a CPU, voluntary context switches (each one a thread
# going back to sleep after a wake-up).
threads() {
    local t name run rest key value switches
    for t in /proc/$pid/task/*; do
        read -r name < $t/comm && read -r run rest < $t/schedstat || continue
        while read -r key value rest; do
            [ "$key" = voluntary_ctxt_switches: ] && switches=$value
        done < $t/status
        name=${name// /_}
        # The program's own worker threads share its name: the main thread is told apart.
        [ "${t##*/}" = "$pid" ] && name="main_thread"
        echo "${t##*/} $name $run $switches"
    done 2> /dev/null
}
# measure NAME SECONDS: the share of a core and the wake-ups per second over that time, then the threads
# that ran, by name (threads that ended in between are in the total only).
measure() {
    local t0 s0 t1 s1
    threads > "$work/threads.0"; t0=$(cpu_ticks); s0=$(date +%s%N)
    sleep "$2"
    t1=$(cpu_ticks); s1=$(date +%s%N); threads > "$work/threads.1"
    kill -0 $pid
    awk -v name="$1" -v ticks=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v s="$(( (s1 - s0) / 1000000 ))" '
        NR == FNR { ran[$1] = $3; slept[$1] = $4; next }
        {
            cpu[$2] += $3 - ran[$1]; wake[$2] += $4 - slept[$1]; wakes += $4 - slept[$1]; count++
        }
        END {
            s /= 1000
            printf "%-5s %6.3f %% of a core (%d ticks of 1/%d s in %.1f s), %.1f wake-ups/s, %d threads\n",
                name, 100 * ticks / hz / s, ticks, hz, s, wakes / s, count
            for (t in cpu)
                if (cpu[t] > 0 || wake[t] > 0)
                    printf "      %-16s %6.3f %% %7.1f wake-ups/s\n", t, 100 * cpu[t] / 1e9 / s, wake[t] / s
        }' "$work/threads.0" "$work/threads.1"
}
start_program "$work/program"
# Let start-up settle (the notice about a missing sound device, the first paints, the sounds loaded at
# start-up).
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
INSIDE

unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb
export IDLE_SECONDS RACE_SECONDS
xvfb-run -a -s "-screen 0 1024x600x24" bash "$work/inside.sh" "$work"
