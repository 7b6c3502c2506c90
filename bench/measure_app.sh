#!/usr/bin/env bash
# Measures the desktop program in a real window (under Xvfb when there is no display): exec to
# first frame shown, idle CPU on the menu, peak resident memory, and how soon a tap shows.
# Usage: bench/measure_app.sh PATH/TO/plosko
set -euo pipefail
app=$1
work=$(mktemp -d)
source "$(dirname "$0")/../scripts/lib/xvfb.sh"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
[ -n "${DISPLAY:-}" ] || start_xvfb

first_shown() {  # waits for the first "shown" line of $1 and prints its time
  for _ in $(seq 200); do
    line=$(grep -m1 '^shown' "$1" 2>/dev/null || true)
    [ -n "$line" ] && { echo "$line" | awk '{print $2}'; return; }
    sleep 0.01
  done
  echo "no frame was shown" >&2
  exit 1
}

starts=()
for i in 1 2 3 4 5; do
  t0=$(date +%s%6N)
  "$app" --report-frames >"$work/run$i.log" 2>&1 &
  pid=$!
  t1=$(first_shown "$work/run$i.log")
  starts+=($(( (t1 - t0) / 1000 )))
  kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
done
startup=$(printf '%s\n' "${starts[@]}" | sort -n | sed -n 3p)

"$app" --report-frames >"$work/idle.log" 2>&1 &
pid=$!
first_shown "$work/idle.log" >/dev/null
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
hz=$(getconf CLK_TCK)
idle=$(awk -v d=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", d / hz / 10 * 100 }')

window=$(xdotool search --sync --name '^Plosko$' | head -n 1)
shown_before=$(grep -c '^shown' "$work/idle.log")
xdotool mousemove --window "$window" 160 283 click 1  # Free Mode
sleep 0.5
tap_us=$(grep '^shown' "$work/idle.log" | tail -n +"$((shown_before + 1))" | awk '$4 >= 0 {print $4; exit}')
for target in "47 136" "124 135" "203 135" "279 136"; do
  xdotool mousemove --window "$window" $target click 1
  sleep 0.1
done
peak=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")

printf 'exec to first frame shown   %s ms (median of 5)\n' "$startup"
printf 'idle CPU on the menu        %s %% of a core over 10 s\n' "$idle"
printf 'peak resident memory        %s MB\n' "$peak"
printf 'tap to frame shown          %s us after the input event was handled\n' "${tap_us:-?}"
