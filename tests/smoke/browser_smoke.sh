#!/usr/bin/env bash
# Starts the real program under Xvfb on a copy of the program folder, opens the browser window through the
# Help menu's web-site command and waits for the shipped start page, the program's own home page, to show
# its title in the caption; saves a screenshot for a person to look at.
# Usage: browser_smoke.sh PROGRAM_FOLDER OUTPUT_PNG
set -euo pipefail
PROGRAM=$1
SHOT=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$PROGRAM/." "$work/"
source "$(dirname "$0")/demo_folder.sh"
prepare_demo_folder "$work"
cp "$PROGRAM/Kv40StartPage.dat" "$work/"

export SDL_AUDIODRIVER=dummy
# A real window on the X server, whatever the test run sets for the other view tests.
export QT_QPA_PLATFORM=xcb
status=0
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$0/Quorvel690" > "$0/program.log" 2>&1 &
    pid=$!
    win=
    for i in $(seq 1 300); do
        win=$(xdotool search --name "RcTapNDash" 2> /dev/null | head -n 1)
        [ -n "$win" ] && break
        sleep 0.2
    done
    if [ -z "$win" ]; then
        echo "the main window did not appear"; kill $pid; exit 1
    fi
    sleep 1
    # Alt+H opens Help on its first item; the next one that can be chosen is the web site.
    xdotool windowfocus "$win"
    sleep 0.3
    xdotool key alt+h
    sleep 0.5
    xdotool key Down
    sleep 0.2
    xdotool key Return
    browser=
    for i in $(seq 1 300); do
        browser=$(xdotool search --name "Quorvel690 home" 2> /dev/null | head -n 1)
        [ -n "$browser" ] && break
        sleep 0.2
    done
    sleep 0.5
    CONVERT=convert; [ -x /usr/bin/convert ] && CONVERT=/usr/bin/convert
    xwd -root -silent | $CONVERT xwd:- png:"$1"
    if [ -z "$browser" ]; then
        echo "the browser window did not show the home page"; cat "$0/program.log"; kill $pid; exit 1
    fi
    kill -0 $pid
    kill $pid
' "$work" "$SHOT" > "$work/run.log" 2>&1 || status=$?
# xdotool warns about the focus on a server without a window manager.
grep -v "XGetInputFocus returned" "$work/run.log" || true
test "$status" = 0
test -s "$SHOT"
echo "screenshot: $SHOT"
