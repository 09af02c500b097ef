#!/usr/bin/env bash
# The real program under Xvfb ended by SIGTERM, as a system shut-down or log-out ends it, at moments when
# something else holds it: the start countdown (a 30 s start delay, the start lights after it), the Abort
# question of a running race, and a full disk under its program folder. Each time the program must store
# what it can, show no box and end with status 0, long before the countdown, the box or anything else would
# have let it go. The bound is for a hang only: a busy machine may be slow.
# Usage: shutdown_held.sh PROGRAM_FOLDER
set -euo pipefail
PROGRAM=$1

work=$(mktemp -d)
full=$work/full
cleanup() {
    if mountpoint -q "$full" 2> /dev/null; then umount -l "$full"; fi
    rm -rf "$work"
}
trap cleanup EXIT
export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
unset SDL_AUDIODRIVER
export QT_QPA_PLATFORM=xcb

# Runs the program of FOLDER under Xvfb, brings it to a held state with the shell code HOLD (which may use
# $win, $pid, $X, $Y, $WIDTH, $HEIGHT and press_start), sends SIGTERM and expects the program to end with
# status 0 within 15 s: end_while_held FOLDER HOLD
end_while_held() {
    xvfb-run -a -s "-screen 0 1024x600x24" bash -c '
        source "$SMOKE_COMMON"
        start_program "$0"
        eval "$(xdotool getwindowgeometry --shell "$win")"
        # Start holds the focus; a click on it works without a window manager too.
        press_start() { xdotool mousemove $((X + WIDTH * 10460 / 11670)) $((Y + HEIGHT - HEIGHT * 330 / 5600)) click 1; }
        eval "$1"
        kill -0 $pid
        kill -TERM $pid
        # Only a hang fails here; how fast the program ends is measured by bench/exit_time.sh.
        if ! ms=$(wait_for_exit $pid 30); then
            echo "the program still runs 30 s after SIGTERM; its windows:"
            for w in $(xdotool search --onlyvisible --name "" 2> /dev/null); do xdotool getwindowname "$w"; done
            kill -9 $pid; exit 1
        fi
        echo "ended $ms ms after SIGTERM"
        wait $pid && status=0 || status=$?
        if [ "$status" != 0 ]; then echo "the program ended with status $status"; exit 1; fi
    ' "$1" "$2"
}

# The lag mode as one quoted line, and a racers record written at the end: check_stored FOLDER
check_stored() {
    local lag
    lag=$(cat "$1/Kv40RaceLag.dat" 2> /dev/null || true)
    case "$lag" in
        \"Lag*\"$'\r') ;;
        *) echo "Kv40RaceLag.dat holds '$lag'"; exit 1 ;;
    esac
    if [ ! -s "$1/Racers.dat" ]; then echo "Racers.dat was not written"; exit 1; fi
}

# A racers record whose first name, "ZZZZ", the program drops at start-up: once the file no longer holds
# it, the program has stored the record.
stale_racers() {
    printf '\004\000ZZZZ'
    head -c $(( 13 * 2 + 14 * 2 + 14 * 2 )) /dev/zero
}

# 1. The start countdown of a 120 s start delay, the start lights after it: SIGTERM 3 s into the countdown.
echo "countdown:"
folder=$work/countdown
mkdir "$folder"
prepare_demo_folder "$PROGRAM" "$folder"
# A start delay of 120 s (bytes 16-17), far beyond the hang bound, and the Formula 1 start instead of the
# instant one (bytes 92-93).
printf '\170\000' | dd of="$folder/Kv40Settings.dat" bs=1 seek=16 conv=notrunc status=none
printf '\000\000' | dd of="$folder/Kv40Settings.dat" bs=1 seek=92 conv=notrunc status=none
rm -f "$folder/Kv40RaceLag.dat" "$folder/Racers.dat"
end_while_held "$folder" '
    press_start
    if [ -z "$(find_window "KestriLon Timer Delay")" ]; then echo "the countdown did not open"; kill $pid; exit 1; fi
    sleep 3
'
check_stored "$folder"

# 2. The question of Abort, a modal box, in a running demo race.
echo "Abort question:"
folder=$work/abort
mkdir "$folder"
prepare_demo_folder "$PROGRAM" "$folder"
rm -f "$folder/Kv40RaceLag.dat" "$folder/Racers.dat"
end_while_held "$folder" '
    press_start
    sleep 2
    press_start
    if [ -z "$(find_window "^Abort$")" ]; then echo "the Abort question did not open"; kill $pid; exit 1; fi
'
check_stored "$folder"

# 3. A full disk: "Kv40RaceLag.dat" cannot be replaced. No box waits for an answer: the error goes to
# standard error, the racers record (written in place) is still stored, and the old lag file is kept.
echo "full disk:"
mkdir "$full"
if ! mount -t tmpfs -o size=64m tmpfs "$full" 2> "$work/mount.log"; then
    echo "full disk skipped: a tmpfs cannot be mounted here ($(cat "$work/mount.log"))"
    exit 0
fi
prepare_demo_folder "$PROGRAM" "$full"
stale_racers > "$full/Racers.dat"
# The program's standard error must be readable afterwards, so its log lies outside the full disk.
ln -s "$work/full.log" "$full/program.log"
end_while_held "$full" '
    # The disk fills once the program runs.
    dd if=/dev/zero of="$0/filler" bs=64k status=none 2> /dev/null || true
    if [ "$(df --output=avail -B1 "$0" | tail -n 1 | tr -d " ")" != 0 ]; then
        echo "the disk did not fill"; df "$0"; kill $pid; exit 1
    fi
'
if ! grep -q "Kv40RaceLag.dat: " "$work/full.log"; then
    echo "no error on standard error:"; cat "$work/full.log"; exit 1
fi
grep "Kv40RaceLag.dat: " "$work/full.log"
if [ "$(cat "$full/Kv40RaceLag.dat")" != $'"Lag Behind"\r' ]; then
    echo "the lag file was not kept: '$(cat "$full/Kv40RaceLag.dat")'"; exit 1
fi
if grep -q ZZZZ "$full/Racers.dat"; then echo "Racers.dat was not stored"; exit 1; fi
leftover=$(find "$full" -maxdepth 1 -name '*.tmp')
if [ -n "$leftover" ]; then echo "temporary files left behind: $leftover"; exit 1; fi
echo "all held states ended, files stored"
