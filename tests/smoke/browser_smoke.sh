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
export SMOKE_COMMON="$(cd "$(dirname "$0")" && pwd)/smoke_common.sh"
source "$SMOKE_COMMON"
prepare_demo_folder "$PROGRAM" "$work"
cp "$PROGRAM/Kv40StartPage.dat" "$work/"

export SDL_AUDIODRIVER=dummy
# A real window on the X server, whatever the test run sets for the other view tests.
export QT_QPA_PLATFORM=xcb
status=0
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    source "$SMOKE_COMMON"
    start_program "$0"
    # Alt+H opens Help on its first item; the next one that can be chosen is the web site.
    xdotool windowfocus "$win"
    sleep 0.3
    xdotool key alt+h
    sleep 0.5
    xdotool key Down
    sleep 0.2
    xdotool key Return
    # The caption follows the title of the home page.
    browser=$(find_window "Quorvel690 home")
    sleep 0.5
    screenshot "$1"
    if [ -z "$browser" ]; then
        echo "the browser window did not show the home page"; cat "$0/program.log"; kill $pid; exit 1
    fi
    kill -0 $pid
    kill $pid
    # The folder goes once the program has ended; only a hang fails here.
    if ! wait_for_exit $pid 30 > /dev/null; then echo "the program still runs 30 s after SIGTERM"; kill -9 $pid; exit 1; fi
' "$work" "$SHOT" > "$work/run.log" 2>&1 || status=$?
# xdotool warns about the focus on a server without a window manager.
grep -v "XGetInputFocus returned" "$work/run.log" || true
test "$status" = 0
test -s "$SHOT"
echo "screenshot: $SHOT"
