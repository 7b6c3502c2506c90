#!/usr/bin/env bash
# Resizes the window to shapes that are no whole multiple of the stage: each time the stage is
# scaled to fit, centred, with the background in the margins, and a click where a button or a
# target is drawn acts on it.
source "$(dirname "$0")/lib.sh"

reference_stages

start_xvfb 1280x1024x24  # room for the tall shape
start_app
xdotool windowmove "$window" 0 0
expect_stage "$WIDTH" "$HEIGHT" menu.stage.png menu.png "the menu does not fill the window"

# Wider than the stage's shape: margins left and right.
xdotool windowsize "$window" 700 500
expect_stage 700 500 menu.stage.png menu_700x500.png "the menu is not letterboxed at 700 x 500"
click 160 283
expect free_mode_700x500.png 160 250 is "$background" \
  "a click on Free Mode at 700 x 500 did nothing"
expect_stage 700 500 free_mode.stage.png free_mode_700x500.png "free mode is not letterboxed"

# Taller: margins above and below; the screen is made tall enough for it.
xdotool windowsize "$window" 500 900
expect_stage 500 900 free_mode.stage.png free_mode_500x900.png \
  "free mode is not letterboxed at 500 x 900"
click 47.7 136.65
expect p1_popped_500x900.png 47.7 136.65 is "$background" "a click on p1 at 500 x 900 did nothing"
[ "$(pixel 124.85 135.6 "$out/p1_popped_500x900.png")" != "$background" ] || fail "p2 vanished too"
expect_stage 500 900 p1_popped.stage.png p1_popped_500x900.png "the stage moved"

stop_app
echo "resize test passed; screenshots in $out"
