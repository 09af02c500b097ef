#!/usr/bin/env bash
# The lap rhythm of a demo race with a damaged roster, whose first line (the first demo car's) holds a name
# of LINE_MB megabytes (50), beside the same race with the shipped roster. Each race is a 15-lap demo race
# of the real program under Xvfb, saved at its end; the lap times of its lap file tell the rhythm
# (a demo lap takes about 1.5 s; a program that freezes records longer laps). Prints, per race, the laps
# counted, the median and the longest lap, and the program's peak memory.
# Usage: roster_line_rhythm.sh [PROGRAM_FOLDER]   (default build/program of the source tree)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
PROGRAM=${1:-$here/../build/program}
LINE_MB=${LINE_MB:-50}
if [ ! -x "$PROGRAM/Quorvel690" ]; then
    echo "no program in $PROGRAM: build it first"; exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SMOKE_COMMON="$here/../tests/smoke/smoke_common.sh"
source "$SMOKE_COMMON"

# race NAME: one race in the folder $work/NAME, prepared by the caller.
race() {
    local folder=$work/$1
    xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
        source "$SMOKE_COMMON"
        start_program "$0"
        eval "$(xdotool getwindowgeometry --shell "$win")"
        xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1
        for i in $(seq 1 900); do
            ls "$0"/Data/Laps-*.txt > /dev/null 2>&1 && break
            sleep 0.2
        done
        if ! kill -0 $pid 2> /dev/null; then echo "the program ended during the race" > "$0/peak"; exit; fi
        awk "/^VmHWM:/ { printf \"%d MB\", \$2 / 1024 }" /proc/$pid/status > "$0/peak"
        kill -9 $pid
    ' "$folder" > "$folder/run.log" 2>&1 || true
    local laps
    laps=$(ls "$folder"/Data/Laps-*.txt 2> /dev/null | head -n 1)
    local peak
    peak=$(cat "$folder/peak" 2> /dev/null || true)
    if [ -z "$laps" ]; then echo "$1: no lap file (the race did not end); peak memory ${peak:-unknown}"; return; fi
    # The lap rows follow the "Laps" header: the lap number, then one time per car.
    awk -F '\t' '
        /^Laps\t/ { on = 1; next }
        on && $1 ~ /^ *[0-9]+ *$/ { for (i = 2; i <= NF; i++) if ($i != "") print $i + 0 }' "$laps" |
        sort -n | awk -v name="$1" -v peak="$peak" '
            { t[++n] = $1 }
            END {
                if (n == 0) { printf "%s: no laps\n", name; exit }
                printf "%-8s %4d laps, median %.2f s, longest %.2f s, peak memory %s\n",
                    name, n, t[int((n + 1) / 2)], t[n], peak
            }'
}

for name in shipped damaged; do
    mkdir "$work/$name"
    prepare_demo_folder "$PROGRAM" "$work/$name"
    # A lap race of 15 laps (the last entry of the laps list): only a lap race saves a lap file.
    printf -- '12,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n' > "$work/$name/Kv40RaceFormatSettings.dat"
    # Auto Save (the word at byte 94 of the settings record; only 1 turns it on) writes the lap file.
    printf '\001' | dd of="$work/$name/Kv40Settings.dat" bs=1 seek=94 conv=notrunc status=none
done
{
    printf '1000001 Alexandria '
    head -c $((LINE_MB * 1024 * 1024)) < <(yes 'Moreau-Lindqvist' | tr '\n' ' ')
    printf '\r\n'
    cat "$PROGRAM/Names/Racers_all.txt"
} > "$work/damaged/Names/Racers_all.txt"

unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb
race shipped
race damaged
