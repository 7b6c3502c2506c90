#!/usr/bin/env bash
# Plays the game in a real window under Xvfb: clicks Free Mode on the menu, then the first
# target, and checks after each click that the screen comes to show what it should; and that a
# still screen is not drawn again.
set -euo pipefail
app=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"

app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  stop_xvfb
}
trap cleanup EXIT
start_xvfb

ASAN_OPTIONS=detect_leaks=0 "$app" --report-frames >"$out/app.log" 2>&1 &
app_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Plosko$' | head -n 1)
[ -n "$window" ] || { echo "FAIL: no window appeared"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 320))
echo "window $WIDTH x $HEIGHT at $X,$Y (scale $scale)"

background="srgb(1,110,155)"
fail() { echo "FAIL: $*"; exit 1; }
screen_x() { awk -v s="$scale" -v o="$X" -v v="$1" 'BEGIN { printf "%d", o + v * s }'; }
screen_y() { awk -v s="$scale" -v o="$Y" -v v="$1" 'BEGIN { printf "%d", o + v * s }'; }
pixel() {  # the colour at stage coordinates $1,$2 in screenshot $3
  convert "$3" -format "%[pixel:p{$(screen_x "$1"),$(screen_y "$2")}]" info:
}
# expect SHOT X Y is|isnt COLOUR WHAT: waits up to 10 s for the screen to show it.
expect() {
  local shot=$out/$1 x=$2 y=$3 relation=$4 colour=$5 what=$6
  for _ in $(seq 50); do
    import -window root "$shot"
    local seen
    seen=$(pixel "$x" "$y" "$shot")
    if { [ "$relation" = is ] && [ "$seen" = "$colour" ]; } ||
       { [ "$relation" = isnt ] && [ "$seen" != "$colour" ]; }; then
      return 0
    fi
    sleep 0.2
  done
  fail "$what (at $x,$y the screen shows $seen)"
}
click() {  # stage coordinates
  local x y
  x=$(awk -v s="$scale" -v v="$1" 'BEGIN { printf "%d", v * s }')
  y=$(awk -v s="$scale" -v v="$2" 'BEGIN { printf "%d", v * s }')
  xdotool mousemove --window "$window" "$x" "$y" click 1
}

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

kill -TERM "$app_pid"
wait "$app_pid" && code=0 || code=$?
app_pid=""
[ "$code" -eq 0 ] || fail "the program ended with code $code on SIGTERM"
echo "real-window test passed; screenshots in $out"
