#!/usr/bin/env bash
# Plays the game in a real window under Xvfb: clicks Free Mode on the menu, then the first
# target, and checks after each click that the screen comes to show what it should; and that a
# still screen is not drawn again.
source "$(dirname "$0")/lib.sh"

start_xvfb
start_app --report-frames

expect menu.png 160 283 isnt "$background" "the menu shows no Free Mode button"

# While nothing changes, nothing is drawn: the menu stands still.
shown=$(grep -c '^shown' "$out/app.log")
sleep 2
[ "$(grep -c '^shown' "$out/app.log")" -eq "$shown" ] || fail "the still menu was drawn again"

click 160 283
# Free mode: the place between the Free Mode button's rows is empty, a target stands at p1.
expect free_mode.png 160 250 is "$background" "free mode did not open"
expect free_mode.png 47.7 136.65 isnt "$background" "no target at p1"

click 47.7 136.65
expect target_tapped.png 47.7 136.65 is "$background" "p1 still shows"
[ "$(pixel 124.85 135.6 "$out/target_tapped.png")" != "$background" ] || fail "p2 vanished too"

stop_app
echo "real-window test passed; screenshots in $out"
