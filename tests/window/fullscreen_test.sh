#!/usr/bin/env bash
# F11 takes the window to fullscreen and back, and Escape leaves fullscreen too: in fullscreen
# the stage fills the screen's height, centred, and clicks still land where things are drawn.
# Under a window manager, which fullscreen needs.
source "$(dirname "$0")/lib.sh"

reference_stages

start_xvfb
start_window_manager
start_app
windowed_width=$WIDTH
windowed_height=$HEIGHT
eval "$(xdotool getdisplaygeometry --shell)"
screen_width=$WIDTH
screen_height=$HEIGHT
xdotool windowactivate --sync "$window"
expect_stage "$windowed_width" "$windowed_height" menu.stage.png menu.png "the menu does not show"

key() { xdotool key --clearmodifiers "$1"; }

# Escape in a window neither ends the program nor goes fullscreen.
key Escape
key F11
expect_stage "$screen_width" "$screen_height" menu.stage.png menu_fullscreen.png \
  "F11 did not take the menu to fullscreen"
if [ "$top" -ne 0 ] || [ "$(window_y 480)" -ne "$screen_height" ]; then
  fail "the stage does not fill the screen's height"
fi
click 160 283
expect free_mode_fullscreen.png 160 250 is "$background" \
  "a click on Free Mode in fullscreen did nothing"
expect_stage "$screen_width" "$screen_height" free_mode.stage.png free_mode_fullscreen.png \
  "free mode is not in place in fullscreen"

key Escape
expect_stage "$windowed_width" "$windowed_height" free_mode.stage.png free_mode_windowed.png \
  "Escape did not leave fullscreen"

key F11
expect_stage "$screen_width" "$screen_height" free_mode.stage.png free_mode_fullscreen_2.png \
  "F11 did not go fullscreen a second time"
key F11
expect_stage "$windowed_width" "$windowed_height" free_mode.stage.png free_mode_windowed_2.png \
  "F11 did not leave fullscreen"

stop_app
echo "fullscreen test passed; screenshots in $out"
