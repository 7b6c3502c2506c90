#!/usr/bin/env bash
# Plays the game in a real window under Xvfb: clicks Free Mode on the menu, then the first
# target, and checks after each click that the screen shows what it should.
set -euo pipefail
app=$1
out=${2:-$(mktemp -d)}
mkdir -p "$out"

display=":$((200 + $$ % 500))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

ASAN_OPTIONS=detect_leaks=0 "$app" >"$out/app.log" 2>&1 &
app_pid=$!
window=$(timeout 10 xdotool search --sync --name '^Plosko$' | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$window")"
scale=$((WIDTH / 320))
echo "window $WIDTH x $HEIGHT at $X,$Y (scale $scale)"

background="srgb(1,110,155)"
pixel() {  # the colour at stage coordinates $1,$2 in screenshot $3
  local x y
  x=$(awk -v s="$scale" -v ox="$X" -v v="$1" 'BEGIN { printf "%d", ox + v * s }')
  y=$(awk -v s="$scale" -v oy="$Y" -v v="$2" 'BEGIN { printf "%d", oy + v * s }')
  convert "$3" -format "%[pixel:p{$x,$y}]" info:
}
shot() { sleep 0.4; import -window root "$out/$1"; }
click() {  # stage coordinates
  local x y
  x=$(awk -v s="$scale" -v v="$1" 'BEGIN { printf "%d", v * s }')
  y=$(awk -v s="$scale" -v v="$2" 'BEGIN { printf "%d", v * s }')
  xdotool mousemove --window "$window" "$x" "$y" click 1
}
fail() { echo "FAIL: $*"; exit 1; }

shot menu.png
[ "$(pixel 160 283 "$out/menu.png")" != "$background" ] || fail "the menu shows no Free Mode button"

click 160 283
shot free_mode.png
# Free mode: a target stands at p1's place and the place of the Free Mode button is empty.
[ "$(pixel 47.7 136.65 "$out/free_mode.png")" != "$background" ] || fail "no target at p1"
[ "$(pixel 160 250 "$out/free_mode.png")" = "$background" ] || fail "free mode did not open"

click 47.7 136.65
shot target_tapped.png
[ "$(pixel 47.7 136.65 "$out/target_tapped.png")" = "$background" ] || fail "p1 still shows"
[ "$(pixel 124.85 135.6 "$out/target_tapped.png")" != "$background" ] || fail "p2 vanished too"

kill -TERM "$app_pid"
wait "$app_pid" && code=0 || code=$?
app_pid=""
[ "$code" -eq 0 ] || fail "the program ended with code $code on SIGTERM"
echo "real-window test passed; screenshots in $out"
