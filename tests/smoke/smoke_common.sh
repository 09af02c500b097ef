# Shared by the smoke tests (source it): the demo folder, waiting for a window, the screenshot.

# Copies the program folder into the work folder and makes the copy race the demo at once:
# prepare_demo_folder PROGRAM_FOLDER WORK_FOLDER
prepare_demo_folder() {
    local work=$2
    cp -r "$1/." "$work/"
    rm -f "$work"/Kv40*.dat "$work/Racers.dat"
    # Settings: row colours for the fourteen flags, the instant start and demo mode (-1), all else zero.
    {
        head -c 28 /dev/zero
        # Fourteen light row colours, each stored as red, green, blue and a zero byte.
        printf '\377\200\200\0\200\377\200\0\220\220\377\0\377\377\200\0\377\200\377\0\200\377\377\0\310\310\310\0'
        printf '\377\240\100\0\300\300\377\0\260\377\260\0\377\340\240\0\377\240\340\0\240\320\377\0\377\320\320\0'
        head -c 8 /dev/zero
        printf '\377\377'
        head -c 6 /dev/zero
        printf '\377\377'
    } > "$work/Kv40Settings.dat"
    test "$(stat -c %s "$work/Kv40Settings.dat")" = 102
    # A one-minute timed race.
    printf -- '-1,0,#TRUE#,#FALSE#,#FALSE#,0,#FALSE#,#FALSE#,-1,-1\r\n' > "$work/Kv40RaceFormatSettings.dat"
    printf '"Lag Behind"\r\n' > "$work/Kv40RaceLag.dat"
}

# Prints the id of the first window whose name matches, waiting up to 60 s for it (a busy machine may take
# a while); prints nothing when none appeared: find_window NAME
find_window() {
    local win= i
    for i in $(seq 1 300); do
        win=$(xdotool search --name "$1" 2> /dev/null | head -n 1)
        [ -n "$win" ] && break
        sleep 0.2
    done
    echo "$win"
}

# Starts the program of the folder and waits for its main window; sets pid and win, or ends the calling
# script when the window does not appear: start_program FOLDER
start_program() {
    "$1/Quorvel690" > "$1/program.log" 2>&1 &
    pid=$!
    win=$(find_window "RcTapNDash")
    if [ -z "$win" ]; then
        echo "the main window did not appear"; tail -n 20 "$1/program.log"; kill $pid; exit 1
    fi
    sleep 1
}

# Waits for the process to end and prints how many milliseconds that took; returns 1 while it still runs after
# the given seconds, a bound that only a hang exceeds (a busy machine flushes files slowly):
# wait_for_exit PID SECONDS
wait_for_exit() {
    local start now
    start=$(date +%s%N)
    while kill -0 "$1" 2> /dev/null; do
        now=$(date +%s%N)
        [ $(( (now - start) / 1000000000 )) -lt "$2" ] || return 1
        sleep 0.05
    done
    echo $(( ($(date +%s%N) - start) / 1000000 ))
}

# Puts a racer of a 1 MB name before the shipped roster of the program folder, as the first demo car's
# entry: write_long_name_roster PROGRAM_FOLDER WORK_FOLDER
write_long_name_roster() {
    {
        printf '1000001 '
        printf 'Alexandria Moreau-Lindqvist %.0s' $(seq 1 38000)
        printf '\r\n'
        cat "$1/Names/Racers_all.txt"
    } > "$2/Names/Racers_all.txt"
}

# Saves the whole screen: screenshot FILE.png
screenshot() {
    # ImageMagick's import reads each window's contents; xwd's root image leaves some Qt windows black.
    if [ -x /usr/bin/import ]; then
        /usr/bin/import -window root png:"$1"
        return
    fi
    local convert=convert
    [ -x /usr/bin/convert ] && convert=/usr/bin/convert
    xwd -root -silent | $convert xwd:- png:"$1"
}

# Prints the names of the visible windows other than the race window, the notice about a missing sound
# device and the names given: windows_besides [NAME...]
windows_besides() {
    local keep=(-e "RcTapNDash" -e "^No Sound Device$" -e "^$") name
    for name in "$@"; do keep+=(-e "^$name$"); done
    for w in $(xdotool search --onlyvisible --name "" 2> /dev/null); do xdotool getwindowname "$w"; done |
        grep -v "${keep[@]}" || true
}

# Prints the pixels of a part of the screen, one "x y red green blue" line each: screen_pixels WxH+X+Y
screen_pixels() {
    import -window root -crop "$1" -depth 8 txt:- |
        sed -n 's/^\([0-9]*\),\([0-9]*\): *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3 \4 \5/p'
}

# Whether a name cell of the race window shows a name that runs to the end of the cell, as a name of
# write_long_name_roster does and the shipped ones do not: the cells are light and names are drawn in black, so
# dark pixels at the right end of the name column are letters: long_name_shown X Y WIDTH HEIGHT (the race
# window's geometry)
long_name_shown() {
    local x=$1 y=$2 width=$3 height=$4 bar left right top bottom lines
    # The race screen begins below the menu bar: the first dark pixel down the window's right edge.
    bar=$(screen_pixels "1x$height+$((x + width - 3))+$y" | awk '$3 < 60 && $4 < 60 && $5 < 60 { print $2; exit }')
    [ -n "$bar" ] || return 1
    # The last tenth of the name cells (design twips 525..3780 of 11670 across), rows 1 to 14 (420..5250 of
    # 5295 down the race screen), a little inside both.
    left=$((x + width * (525 + 3255 * 88 / 100) / 11670))
    right=$((x + width * (525 + 3255 * 98 / 100) / 11670))
    top=$((y + bar + (height - bar) * 440 / 5295))
    bottom=$((y + bar + (height - bar) * 5230 / 5295))
    # Pixel lines with some dark pixels, not a dark line across: letters.
    lines=$(screen_pixels "$((right - left))x$((bottom - top))+$left+$top" |
        awk -v w=$((right - left)) '$3 < 90 && $4 < 90 && $5 < 90 { dark[$2]++ }
            END { n = 0; for (l in dark) if (dark[l] <= w * 0.7) n++; print n }')
    [ "$lines" -ge 3 ]
}
