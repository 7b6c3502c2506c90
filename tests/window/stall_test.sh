#!/usr/bin/env bash
# A stall does not make the window's game race: plays level 1 in a real window under Xvfb, stops
# the process for a few seconds and continues it, and checks that the screen then shows the
# frame it stood on plus the short time since, not the frames that fell due while it stood.
# Frames are told apart by comparing the window's picture with headless shots of each frame.
source "$(dirname "$0")/lib.sh"

stall_s=4
rate=6
first=48  # the second frame of level 1's play: from there on a frame's picture is its own
last=110  # far enough past anything a stop at the planned time can reach, replayed or not

start_xvfb
start_app --report-frames
whole_scale=$((WIDTH / stage_width))
[ $((whole_scale * stage_width)) -eq "$WIDTH" ] &&
  [ $((whole_scale * stage_height)) -eq "$HEIGHT" ] || fail "the window is no whole multiple of the stage"

# The candidates, on the virtual clock, while the window starts.
script=$out/frames.txt
{
  echo "tap button_3"
  for f in $(seq "$first" "$last"); do printf 'until %d\nshot %s/frame_%03d.png\n' "$f" "$out" "$f"; done
} >"$script"
ASAN_OPTIONS=detect_leaks=0 "$app" --headless --input "$script" --scale "$whole_scale" \
  >/dev/null || fail "the headless run of the candidate frames failed"

differing() {  # how many pixels of $1 and $2 differ
  compare -metric AE -fuzz 2% "$1" "$2" null: 2>&1 || true
}
# best_frame SHOT FROM TO: prints the candidate frame that SHOT matches best, and by how many
# pixels it differs.
best_frame() {
  local shot=$1 best="" best_diff="" f d
  for f in $(seq "$2" "$3"); do
    d=$(differing "$shot" "$(printf '%s/frame_%03d.png' "$out" "$f")")
    if [ -z "$best" ] || [ "${d%.*}" -lt "${best_diff%.*}" ]; then best=$f best_diff=$d; fi
  done
  echo "$best ${best_diff%.*}"
}
# A match differs from its candidate in a few pixels at most; the neighbouring frames of level 1,
# whose targets rise by eight pixels a frame, in thousands.
close_enough=$((WIDTH * HEIGHT / 200))

click 160 161
sleep 3.2  # the level's title shows for two seconds; then its targets rise

kill -STOP "$app_pid"
stopped=$(now_ms)
sleep 0.2  # whatever the process sent before it stopped reaches the screen
shoot stopped.png
read -r stood stood_diff <<<"$(best_frame "$out/stopped.png" "$first" $((first + 40)))"
[ "$stood_diff" -le "$close_enough" ] ||
  fail "the stopped window matches no frame of level 1 (frame $stood differs in $stood_diff pixels)"
echo "stopped on frame $stood"
rest=$((stall_s * 1000 - ($(now_ms) - stopped)))
[ "$rest" -le 0 ] || sleep "$(awk -v ms="$rest" 'BEGIN { printf "%.3f", ms / 1000 }')"

continued=$(now_ms)
kill -CONT "$app_pid"
# The first picture that differs from the stopped one, within two seconds.
changed=""
while [ $(($(now_ms) - continued)) -lt 2000 ]; do
  shoot continued.png
  elapsed=$(($(now_ms) - continued))
  if [ "$(differing "$out/stopped.png" "$out/continued.png")" -gt 0 ]; then changed=1; break; fi
  sleep 0.05
done
[ -n "$changed" ] || fail "the window did not go on after the process continued"
read -r shown shown_diff <<<"$(best_frame "$out/continued.png" "$stood" "$last")"
[ "$shown_diff" -le "$close_enough" ] ||
  fail "the continued window matches no frame (frame $shown differs in $shown_diff pixels)"

# Going on from where it stood: the next frame step at once, then one per step of the time
# since; a frame more for a stop caught in the middle of drawing. Replaying the stall would
# have shown stall_s * rate frames more.
most=$((stood + 2 + elapsed * rate / 1000))
echo "continued: frame $shown, ${elapsed} ms after the process continued (at most $most;" \
  "a replay would show $((stood + 1 + stall_s * rate)) or later)"
[ "$shown" -gt "$stood" ] || fail "the window shows frame $shown, not past frame $stood"
[ "$shown" -le "$most" ] ||
  fail "the window raced to frame $shown after the stall on frame $stood (at most $most)"

stop_app
echo "stall test passed; pictures in $out"
