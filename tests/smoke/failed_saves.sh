#!/usr/bin/env bash
# Races a three-lap demo race with Auto Save on in the real program under Xvfb, where the report files at
# race end cannot be written: once with the Data folder on a small, full file system, once under a file-size
# limit of 1000 bytes. The program must tell the failed save in a box that names the file and the error,
# stay alive, and at a shut-down still store its lag mode and racers record, leaving no temporary file.
# Usage: failed_saves.sh PROGRAM_FOLDER
set -euo pipefail
PROGRAM=$1

work=$(mktemp -d)
cleanup() {
    umount -l "$work/Data" 2> /dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
prepare_demo_folder "$PROGRAM" "$work"
# A lap race of three laps (the first entry of the laps list), and Auto Save on (the 16-bit value 1 that
# follows the instant start in the settings record).
printf -- '0,-1,#FALSE#,#TRUE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n' > "$work/Kv40RaceFormatSettings.dat"
printf '\001\000' | dd of="$work/Kv40Settings.dat" bs=1 seek=94 conv=notrunc status=none

unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb

# race_to_box FOLDER LAUNCHER...: starts the program through the launcher, races, copies the text of the box
# that tells the failed save (selected with a triple click), answers it and ends the program with SIGTERM.
race_to_box() {
    xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
        source "$SMOKE_COMMON"
        folder=$0
        "$@" "$folder/Quorvel690" > "$folder/program.log" 2>&1 &
        pid=$!
        win=$(find_window "RcTapNDash")
        if [ -z "$win" ]; then echo "the main window did not appear"; kill $pid; exit 1; fi
        sleep 1
        eval "$(xdotool getwindowgeometry --shell "$win")"
        xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1
        box=$(find_window "^File Not Saved$")
        if [ -z "$box" ]; then
            echo "no box told the failed save; windows: $(windows_besides)"
            kill -9 $pid 2> /dev/null; exit 1
        fi
        sleep 1
        # The box text is selectable: a triple click on it selects it all, for the primary selection.
        eval "$(xdotool getwindowgeometry --shell "$box")"
        for i in $(seq 1 40); do
            xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 3)) click --repeat 3 --delay 80 1
            sleep 0.5
            xclip -o -selection primary > "$folder/box.txt" 2> /dev/null || true
            grep -q "could not be saved" "$folder/box.txt" && break
        done
        xdotool windowfocus "$box"; sleep 0.3
        xdotool key Return; sleep 1
        if ! kill -0 $pid 2> /dev/null; then echo "the program ended after the box"; exit 1; fi
        kill -TERM $pid
        # Bounds a hang only: a busy machine may take a while to store the files.
        for i in $(seq 1 300); do
            kill -0 $pid 2> /dev/null || break
            sleep 0.1
        done
        if kill -0 $pid 2> /dev/null; then echo "SIGTERM did not end the program"; kill -9 $pid; exit 1; fi
        wait $pid && status=0 || status=$?
        if [ "$status" != 0 ]; then echo "the program ended with status $status"; exit 1; fi
    ' "$@" > "$work/run.log" 2>&1 || { grep -v "XGetInputFocus returned" "$work/run.log"; cat "$1/program.log"; exit 1; }
}

check_after() {
    local what=$1
    if ! grep -q "could not be saved: Disk full" "$work/box.txt" ||
        ! grep -q "/Data/Sum-Demo - 3 Lap Race[0-9_]*\.txt could" "$work/box.txt"; then
        echo "$what: the box does not name the summary file and the error:"; cat "$work/box.txt"; exit 1
    fi
    lag=$(cat "$work/Kv40RaceLag.dat" 2> /dev/null || true)
    case "$lag" in
        \"Lag*\"$'\r') ;;
        *) echo "$what: Kv40RaceLag.dat holds '$lag'"; exit 1 ;;
    esac
    if [ ! -s "$work/Racers.dat" ]; then echo "$what: Racers.dat was not written"; exit 1; fi
    left=$(find "$work" -name '.*tmp')
    if [ -n "$left" ]; then echo "$what: temporary files left: $left"; exit 1; fi
    echo "$what: the failed save was told, the program ended with its files stored"
}

# A small file system over the Data folder, filled up.
if mount -t tmpfs -o size=64k tmpfs "$work/Data" 2> /dev/null; then
    dd if=/dev/zero of="$work/Data/filler" bs=4k 2> /dev/null || true
    rm -f "$work"/Kv40RaceLag.dat "$work/Racers.dat" "$work/box.txt"
    race_to_box "$work"
    check_after "full Data folder"
    umount -l "$work/Data"
else
    echo "full Data folder: skipped, a tmpfs cannot be mounted here"
fi

rm -f "$work"/Kv40RaceLag.dat "$work/Racers.dat" "$work/box.txt" "$work"/Data/*
race_to_box "$work" prlimit --fsize=1000 --
check_after "file-size limit"
