#!/usr/bin/env bash
# Taps Play! and watches the window: the level's title shows, then the targets rise, each
# picture one that the headless runner draws for a frame of the level's start, and the frames
# come in step with the clock, six a second, counted from the tap.
source "$(dirname "$0")/lib.sh"

title=35        # the level's title, which stands still until the targets come
first_target=47 # the first frame after the title
last=70
rate=6

start_xvfb
start_app
[ $((WIDTH % stage_width)) -eq 0 ] || fail "the window is no whole multiple of the stage"

# Each frame drawn at its start, and after the level's first timer tick (which falls inside
# the first target frame and writes the count).
{
  echo "shot $out/frame_1.png"
  echo "tap button_3"
  echo "shot $out/frame_$title.png"
  for f in $(seq "$first_target" "$last"); do
    echo "until $f"
    echo "shot $out/frame_$f.png"
    echo "wait 120"
    echo "shot $out/frame_${f}_later.png"
  done
} | headless_shots $((WIDTH / stage_width))
declare -A frame_of
while read -r signature file; do
  n=${file#frame_}
  n=${n%%[._]*}
  frame_of[$signature]=${frame_of[$signature]:-$n}
done < <(cd "$out" && signatures frame_*.png)

# The frame whose picture the window shows now, or nothing.
shown_frame() {
  shoot live.png
  echo "${frame_of[$(signatures "$out/live.png" | cut -d' ' -f1)]:-}"
}
menu_shown() { [ "$(shown_frame)" = 1 ]; }
poll menu_shown || fail "the window does not show the menu as the headless runner draws it"
click 160 161
tapped=$(now_ms)

# Samples of what the window shows: capture start and end (ms after the tap), frame.
samples=()
frame=1
n=0
while [ "$frame" -lt $((last - 2)) ]; do
  [ $(($(now_ms) - tapped)) -lt 15000 ] || fail "frame $((last - 2)) did not come within 15 s"
  before=$(($(now_ms) - tapped))
  frame=$(shown_frame)
  after=$(($(now_ms) - tapped))
  if [ -z "$frame" ]; then
    cp "$out/live.png" "$out/unmatched.png"
    fail "$after ms after the tap the window shows a picture that no frame shows (unmatched.png)"
  fi
  samples+=("$before $after $frame")
  n=$((n + 1))
done
printf '%s\n' "${samples[@]}" >"$out/samples.txt"

# The title came, then the frames one after another, never back, each at the time that the
# clock gives it: the frame entered at the tap, then one per step of the 6 a second grid.
# The tap is handled between the click and the end of the first capture that shows the title.
awk -v title="$title" -v first="$first_target" -v rate="$rate" '
  function floor(x) { return x == int(x) || x > 0 ? int(x) : int(x) - 1 }
  $3 == title && !handled { handled = $2 }
  {
    if ($3 < previous) { print "FAIL: frame " $3 " after frame " previous; bad = 1 }
    previous = $3
    if ($3 >= first) {
      if (!handled) { print "FAIL: targets before the title"; bad = 1 }
      low = title + floor(($1 - handled) * rate / 1000) - 1
      high = title + int(($2 * rate + 999) / 1000) + 1
      if ($3 < low || $3 > high)
        { printf "FAIL: frame %d shown %d..%d ms after the tap, not %d..%d\n", $3, $1, $2, low, high; bad = 1 }
      if (!seen[$3]++) distinct++
    }
  }
  END {
    if (!handled) { print "FAIL: the level title never showed"; bad = 1 }
    if (distinct < 8) { print "FAIL: only " distinct " target frames seen"; bad = 1 }
    exit bad
  }' "$out/samples.txt" || { cat "$out/samples.txt"; exit 1; }

stop_app
echo "play test passed: $n pictures; screenshots and samples in $out"
